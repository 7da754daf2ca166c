// Processes of the GUI driver.
#include "GuiDriver.h"

#include <cstdio>

namespace gui {

// Starts, watches and ends a program through a Process record that owns an open process handle.
// StartProgram fills the record, EndProcess closes the handle and empties it, and a null handle
// counts as not running. CheckClose joins these steps into one reported shutdown.
std::string WindowsPath(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return path;
    // "/tmp/a.exe" becomes "Z:\tmp\a.exe".
    std::string result = "Z:" + path;
    for (char& ch : result)
        if (ch == '/')
            ch = '\\';
    return result;
}

bool StartProgram(const std::string& program, const std::string& arguments, const std::string& workingDir,
                  Process* pProcess)
{
    // CreateProcess gets no separate program name below and takes it from this line, so the quotes
    // keep a path with spaces whole.
    std::string commandLine = "\"" + WindowsPath(program) + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    const std::string folder = WindowsPath(workingDir);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
        std::printf("cannot start %s (error %lu)\n", commandLine.c_str(), ::GetLastError());
        return false;
    }
    ::CloseHandle(info.hThread);
    pProcess->hProcess = info.hProcess;
    pProcess->dwProcessId = info.dwProcessId;
    return true;
}

bool IsRunning(const Process& process)
{
    // A zero timeout only polls: WAIT_TIMEOUT means the process has not ended.
    return process.hProcess != nullptr && ::WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT;
}

bool WaitForExit(Process& process, DWORD dwTimeoutMs, DWORD* pExitCode)
{
    // On false *pExitCode is left as it was and the handle stays open.
    if (process.hProcess == nullptr || ::WaitForSingleObject(process.hProcess, dwTimeoutMs) != WAIT_OBJECT_0)
        return false;
    if (pExitCode != nullptr)
        ::GetExitCodeProcess(process.hProcess, pExitCode);
    return true;
}

void EndProcess(Process& process)
{
    if (process.hProcess == nullptr)
        return;
    if (IsRunning(process)) {
        ::TerminateProcess(process.hProcess, 255);
        ::WaitForSingleObject(process.hProcess, 5000);
    }
    ::CloseHandle(process.hProcess);
    // With the handle null again, a second call does nothing.
    process = Process();
}

bool CheckClose(Process& process, const std::function<void()>& close, DWORD dwExpected,
                const std::string& how, DWORD dwTimeoutMs)
{
    Check(IsRunning(process), "the program runs until it is closed by " + how);
    close();
    DWORD dwCode = STILL_ACTIVE;
    const bool bEnded = WaitForExit(process, dwTimeoutMs, &dwCode);
    // Kills a program that outlasted the timeout; dwCode was read before, so the 255 set there is
    // not reported.
    EndProcess(process);
    return Check(bEnded && dwCode == dwExpected,
                 Format("closed by %s: the program ends with exit code %lu (expected %lu)", how.c_str(),
                        dwCode, dwExpected));
}

}  // namespace gui
