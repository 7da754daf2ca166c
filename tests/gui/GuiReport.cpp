// Reporting of the GUI driver: one line per check, and the texts the
// checks are made of.
#include "GuiDriver.h"

#include <cstdarg>
#include <cstdio>

namespace gui {

namespace {
int g_nFailures = 0;
FILE* g_pReport = nullptr;  // null: standard output
}  // namespace

std::string Format(const char* pszFormat, ...)
{
    char szText[1000];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(szText, sizeof szText, pszFormat, args);
    va_end(args);
    return szText;
}

std::string Join(const std::vector<std::string>& texts, const char* pszSeparator)
{
    std::string result;
    for (size_t i = 0; i < texts.size(); ++i)
        result += (i ? pszSeparator : "") + texts[i];
    return result;
}

void SetReportFile(FILE* pFile) { g_pReport = pFile; }

bool Check(bool bCondition, const std::string& description)
{
    // Flushed at once: a test that hangs or crashes keeps what it found.
    FILE* pOut = g_pReport ? g_pReport : stdout;
    std::fprintf(pOut, "%s %s\n", bCondition ? "ok  " : "FAIL", description.c_str());
    std::fflush(pOut);
    if (!bCondition)
        ++g_nFailures;
    return bCondition;
}

int FailureCount() { return g_nFailures; }

}  // namespace gui
