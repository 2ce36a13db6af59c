/*
 * Reads the "Main" section of the settings file into a MainOptions, one key at a time, and offers
 * helpers for fonts and for flags kept as "1" or "0". Missing keys take the default given beside
 * them. Limits are applied only to some options; the others keep the number read.
 */
#include "app/main_options.h"

#include "platform/profile.h"
#include "ui/program_fonts.h"

namespace {

// An integer key of "Main"; -1 counts as absent.
int ReadMainInt(const char* key, int def, const std::string& file) {
    int v = ProfileReadInt("Main", key, -1, file);
    return v == -1 ? def : v;
}

}  // namespace

void WriteProfileFlag(const char* section, const char* key, bool on, const std::string& file) {
    ProfileWriteText(section, key, on ? "1" : "0", file);
}

FontSpec ReadMainFont(const char* key, const std::string& file) {
    FontSpec font = DefaultFrameFont();
    // The default is set first and the parse result is not checked, so whatever ParseFontKey
    // leaves alone keeps its default.
    ParseFontKey(ProfileReadText("Main", key, "", file), &font);
    return font;
}

int ReadProfileFlag(const char* section, const char* key, const char* def, const std::string& file) {
    char text[16];
    ProfileReadText(section, key, def, text, sizeof text, file);
    // Only the first character counts: "10" is on, "yes" is off. The default passes the same test.
    return text[0] == '1' ? 1 : 0;
}

MainOptions ReadMainOptions(const std::string& file) {
    MainOptions o;
    o.maxData = ReadMainInt("MaxData", MaxDataDefault, file);
    // The options dialog accepts 2 to 16384: more in the file takes the most there is,
    // less (or no number) the default.
    if (o.maxData > MaxDataLimit) o.maxData = MaxDataLimit;
    // Catches zero and negatives as well: 1 or -5 gives MaxDataDefault, not 2.
    if (o.maxData < 2) o.maxData = MaxDataDefault;
    o.text3D = ReadMainInt("3DText", 1, file);
    o.raisedText3D = ReadMainInt("3DRaisedText", 1, file);
    o.colorPrinting = ReadMainInt("ColorPrinting", 0, file);
    o.autoLabel = ReadMainInt("AutoLabel", 0, file);
    o.vScrollBar = ReadMainInt("VScrollBar", 0, file);
    o.horzGrid = ReadMainInt("HorzGrid", 1, file);
    o.horzStyle = ReadMainInt("HorzStyle", 2, file);
    o.vertGrid = ReadMainInt("VertGrid", 1, file);
    o.vertStyle = ReadMainInt("VertStyle", 2, file);
    o.shortScroll = ReadMainInt("ShortScroll", 5, file);
    o.longScroll = ReadMainInt("LongScroll", 20, file);
    o.pfMarkerWidth = ReadMainInt("PFMarkerWidth", 10, file);
    o.promptGroup = ReadMainInt("PromptGroup", 1, file);
    o.stickyTools = ReadMainInt("StickyTools", 0, file);
    // "ChartsPerPage" 3 is two charts per page with the page-arrangement flag cleared.
    const int perPage = ReadMainInt("ChartsPerPage", 1, file);
    // A value of 4 stays 4, while 0 or 5 falls back to 1.
    o.chartsPerPage = perPage == 3 ? 2 : (perPage == 2 || perPage == 4) ? perPage : 1;
    o.pageArrangement = perPage == 3 ? 0 : 1;
    o.supportFraction = ReadProfileFlag("Main", "SupportFraction", "0", file);
    const int blank = ReadMainInt("BlankSpaces", 0, file);
    // Clamped before the cast to 16 bits: 40000 becomes 32767, where a bare cast would give
    // -25536.
    o.blankSpaces = static_cast<std::int16_t>(blank < -32768 ? -32768 : blank > 32767 ? 32767 : blank);
    o.openChartMax = ReadMainInt("OpenChartMax", 0, file);
    o.followFiles = ReadMainInt("FollowFiles", 1, file);
    o.scaleToVisible = ReadMainInt("ScaleToVisible", 1, file) != 0 ? 1 : 0;
    return o;
}
