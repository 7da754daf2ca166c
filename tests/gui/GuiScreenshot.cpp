// Screenshots of the Wine session's X display.
//
// Wine starts Unix programs too, so the picture is taken by running
// ImageMagick's import on the display (and convert, for an uncompressed
// copy to read the pixels from) through /bin/sh.  Wine does not wait for
// Unix processes, so the script renames its results into place as its last
// step and the driver waits for them to appear.
#include "GuiDriver.h"

#include <cstdint>
#include <cstdio>

namespace gui {

namespace {

bool FileExists(const std::string& unixPath)
{
    return ::GetFileAttributesA(WindowsPath(unixPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string DisplayNumber()
{
    char szSession[2048] = "";
    const DWORD nLength = ::GetEnvironmentVariableA("WINE_SESSION_DIR", szSession, sizeof szSession);
    if (nLength == 0 || nLength >= sizeof szSession)
        return std::string();
    FILE* pFile = std::fopen(WindowsPath(std::string(szSession) + "/display").c_str(), "rb");
    if (pFile == nullptr)
        return std::string();
    char szDisplay[32] = "";
    const size_t nRead = std::fread(szDisplay, 1, sizeof szDisplay - 1, pFile);
    std::fclose(pFile);
    std::string display(szDisplay, nRead);
    while (!display.empty() && (display.back() == '\n' || display.back() == '\r'))
        display.pop_back();
    return display;
}

uint32_t ReadLittle(const unsigned char* p, int nBytes)
{
    uint32_t n = 0;
    for (int i = nBytes - 1; i >= 0; --i)
        n = (n << 8) | p[i];
    return n;
}

}  // namespace

namespace {

// Whether a window or any window below it still has something to paint.
BOOL CALLBACK FindUnpainted(HWND hWnd, LPARAM lParam)
{
    if (::IsWindowVisible(hWnd) && ::GetUpdateRect(hWnd, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(lParam) = true;
        return FALSE;
    }
    return TRUE;
}

bool IsPainted(HWND hWnd)
{
    bool bUnpainted = false;
    FindUnpainted(hWnd, reinterpret_cast<LPARAM>(&bUnpainted));
    if (!bUnpainted)
        ::EnumChildWindows(hWnd, FindUnpainted, reinterpret_cast<LPARAM>(&bUnpainted));
    return !bUnpainted;
}

}  // namespace

bool Screenshot::CaptureWhenPainted(HWND hWnd, const std::string& pngPath)
{
    // WM_PAINT comes only when a thread's queue holds nothing else, and
    // the windows of a dialog paint one after the other: wait until the
    // window and every window in it has no update region left, with what
    // was posted before handled, and once more after what painting posted.
    Sync(hWnd, 2);
    WaitUntil([&] { return IsPainted(hWnd); }, 10000);
    Sync(hWnd, 2);
    WaitUntil([&] { return IsPainted(hWnd); }, 10000);
    return Capture(pngPath);
}

bool Screenshot::Capture(const std::string& pngPath, DWORD dwTimeoutMs)
{
    const std::string display = DisplayNumber();
    if (display.empty()) {
        std::printf("screenshot: no display in $WINE_SESSION_DIR\n");
        return false;
    }
    const std::string bmpPath = pngPath + ".bmp";
    ::DeleteFileA(WindowsPath(pngPath).c_str());
    ::DeleteFileA(WindowsPath(bmpPath).c_str());

    const std::string script = "import -display :" + display + " -window root '" + pngPath +
                               ".tmp.png' && convert '" + pngPath + ".tmp.png' -type TrueColor BMP3:'" +
                               bmpPath + ".tmp' && mv '" + pngPath + ".tmp.png' '" + pngPath + "' && mv '" +
                               bmpPath + ".tmp' '" + bmpPath + "'";
    std::string commandLine = "/bin/sh -c \"" + script + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info)) {
        std::printf("screenshot: cannot run /bin/sh (error %lu)\n", ::GetLastError());
        return false;
    }
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    if (!WaitUntil([&] { return FileExists(bmpPath); }, dwTimeoutMs)) {
        std::printf("screenshot: no picture after %lu ms\n", dwTimeoutMs);
        return false;
    }
    const bool bLoaded = LoadBitmap(bmpPath);
    ::DeleteFileA(WindowsPath(bmpPath).c_str());
    return bLoaded;
}

// An uncompressed 24-bit Windows bitmap.
bool Screenshot::LoadBitmap(const std::string& path)
{
    FILE* pFile = std::fopen(WindowsPath(path).c_str(), "rb");
    if (pFile == nullptr)
        return false;
    std::vector<unsigned char> data;
    unsigned char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pFile)) > 0;)
        data.insert(data.end(), chunk, chunk + n);
    std::fclose(pFile);

    if (data.size() < 54 || data[0] != 'B' || data[1] != 'M')
        return false;
    const uint32_t nOffset = ReadLittle(&data[10], 4);
    const int32_t nWidth = static_cast<int32_t>(ReadLittle(&data[18], 4));
    const int32_t nHeight = static_cast<int32_t>(ReadLittle(&data[22], 4));
    const uint32_t nBits = ReadLittle(&data[28], 2);
    const uint32_t nCompression = ReadLittle(&data[30], 4);
    if (nWidth <= 0 || nHeight == 0 || nBits != 24 || nCompression != 0)
        return false;
    const bool bBottomUp = nHeight > 0;
    const int nRows = bBottomUp ? nHeight : -nHeight;
    const size_t nStride = (static_cast<size_t>(nWidth) * 3 + 3) & ~static_cast<size_t>(3);
    if (nOffset + nStride * static_cast<size_t>(nRows) > data.size())
        return false;

    m_nWidth = nWidth;
    m_nHeight = nRows;
    m_pixels.assign(static_cast<size_t>(nWidth) * nRows * 3, 0);
    for (int y = 0; y < nRows; ++y) {
        const unsigned char* pRow = &data[nOffset + nStride * (bBottomUp ? nRows - 1 - y : y)];
        unsigned char* pOut = &m_pixels[static_cast<size_t>(y) * nWidth * 3];
        for (int x = 0; x < nWidth; ++x) {
            pOut[3 * x] = pRow[3 * x + 2];      // red
            pOut[3 * x + 1] = pRow[3 * x + 1];  // green
            pOut[3 * x + 2] = pRow[3 * x];      // blue
        }
    }
    return true;
}

COLORREF Screenshot::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return CLR_INVALID;
    const unsigned char* p = &m_pixels[(static_cast<size_t>(y) * m_nWidth + x) * 3];
    return RGB(p[0], p[1], p[2]);
}

}  // namespace gui
