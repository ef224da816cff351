/*
 * Starts child programs with pipes into them and feeds those pipes, using Win32 handles.
 * child_start builds one quoted command line and a block that passes the extra pipes to the child
 * as C runtime descriptors. It returns the process handle, which child_kill may use until
 * child_wait closes it. The write ends are set not to block, so pipe_write_all can measure by the
 * clock how long the reader has taken nothing.
 */
#include "platform/os/process.h"
#include "platform/os/search_path.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool is_file(const std::string &name)
{
    DWORD attributes = GetFileAttributesA(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// One word of a command line as the C runtime's argument parser splits it
// back: quoted when needed, with the backslashes before a quote doubled.
std::string quoted(const std::string &word)
{
    // An empty word needs quotes too, or it would vanish from the command line.
    if (!word.empty() && word.find_first_of(" \t\n\v\"") == std::string::npos)
        return word;
    std::string out = "\"";
    // Each round takes a run of backslashes and the character after it. A backslash followed by a
    // quote comes out as three backslashes and the quote: two stand for the backslash, the third
    // escapes the quote.
    for (size_t i = 0;; i++) {
        size_t backslashes = 0;
        for (; i < word.size() && word[i] == '\\'; i++)
            backslashes++;
        if (i == word.size()) {
            // Backslashes at the end are doubled because the closing quote follows them; an odd
            // number would escape it.
            out.append(backslashes * 2, '\\');
            break;
        }
        // Before a character other than a quote, backslashes are literal and keep their number.
        out.append(word[i] == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        out += word[i];
    }
    out += '"';
    return out;
}

// The C runtime hands its descriptors to a child in the start-up block's
// reserved bytes: their count, one flag byte each, then one handle each.
constexpr unsigned char FOPEN = 0x01, FPIPE = 0x08, FDEV = 0x40;

// A result without FOPEN marks the descriptor as not open in the child.
unsigned char flags_of(HANDLE h)
{
    switch (GetFileType(h)) {
    case FILE_TYPE_UNKNOWN:
        return 0;
    case FILE_TYPE_CHAR:
        return FOPEN | FDEV;
    case FILE_TYPE_PIPE:
        return FOPEN | FPIPE;
    default:
        return FOPEN;
    }
}

std::vector<unsigned char> descriptor_block(const std::vector<HANDLE> &handles)
{
    int count = int(handles.size());
    // Four descriptors in a 64-bit program take 4 + 4 * (1 + 8) = 40 bytes.
    std::vector<unsigned char> block(sizeof(int) + handles.size() * (1 + sizeof(HANDLE)));
    std::memcpy(block.data(), &count, sizeof count);
    for (size_t i = 0; i < handles.size(); i++) {
        block[sizeof(int) + i] = handles[i] == INVALID_HANDLE_VALUE ? 0 : flags_of(handles[i]);
        // The handles start right after the flag bytes and may be unaligned, so they are copied
        // bytewise.
        std::memcpy(block.data() + sizeof(int) + handles.size() + i * sizeof(HANDLE), &handles[i], sizeof(HANDLE));
    }
    return block;
}

// An inheritable copy of one of our standard handles, or INVALID_HANDLE_VALUE.
HANDLE inheritable_std(DWORD which)
{
    // The original handle may not be inheritable, so the child gets a duplicate, which the caller
    // has to close.
    HANDLE h = GetStdHandle(which), copy = INVALID_HANDLE_VALUE;
    if (h == nullptr || h == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
        return INVALID_HANDLE_VALUE;
    return copy;
}

}  // namespace

std::string program_find(const std::string &name)
{
    const std::string file = name + ".exe";
    // A copy next to this program wins over one on the PATH.
    std::string beside = program_directory() + "\\" + file;
    if (is_file(beside))
        return beside;
    const char *path = std::getenv("PATH");
    return search_path_find(path ? path : "", ';', file, is_file);
}

std::string program_directory()
{
    char name[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, name, MAX_PATH);
    // A result equal to the buffer size means the name was cut off, so it is not used.
    if (n == 0 || n == MAX_PATH)
        return "";
    std::string self(name, n);
    size_t slash = self.find_last_of("\\/");
    return slash == std::string::npos ? "" : self.substr(0, slash);
}

bool child_start(const std::string &path, const std::vector<std::string> &args, size_t streams,
                 std::vector<int> &writers, child_id &child, std::string &err)
{
    // CreateProcess takes a single string, so each word is quoted for the child to split it back
    // the same way. The first word is the program itself.
    std::string command = quoted(path);
    for (const std::string &a : args) {
        command += ' ';
        command += quoted(a);
    }

    // Descriptors 0, 1, 2, then 3, 4, ... for the streams after the first.
    std::vector<HANDLE> theirs(streams < 2 ? 3 : streams + 2, INVALID_HANDLE_VALUE);
    std::vector<HANDLE> ours;
    bool piped = true;
    for (size_t i = 0; i < streams && piped; i++) {
        HANDLE read_end, write_end;
        // CreatePipe without security attributes makes both ends private, and only the read end is
        // then opened to inheritance. A write end held by the child would keep its input from ever
        // ending.
        piped = CreatePipe(&read_end, &write_end, nullptr, 1 << 16) &&
                SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        if (!piped)
            break;
        // Streams 0, 1 and 2 go into slots 0, 3 and 4; slots 1 and 2 are filled after the loop.
        theirs[i == 0 ? 0 : 2 + i] = read_end;
        ours.push_back(write_end);
    }
    theirs[1] = inheritable_std(STD_OUTPUT_HANDLE);
    theirs[2] = inheritable_std(STD_ERROR_HANDLE);
    std::vector<unsigned char> block = descriptor_block(theirs);

    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = theirs[0];
    start.hStdOutput = theirs[1];
    start.hStdError = theirs[2];
    // The start-up data only points at the block, which therefore has to live until CreateProcess
    // returns.
    start.cbReserved2 = WORD(block.size());
    start.lpReserved2 = block.data();
    PROCESS_INFORMATION info{};
    bool started = piped && CreateProcessA(path.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                           &start, &info);
    // Our copies are closed whether or not the child started. While we held a read end, a write
    // could not report that the child had gone.
    for (HANDLE h : theirs)
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    writers.clear();
    if (!started) {
        for (HANDLE h : ours)
            CloseHandle(h);
        err = piped ? "cannot start " + path : "cannot create the pipes to " + path;
        return false;
    }
    // Only the process handle is needed later; the thread handle would leak if left open.
    CloseHandle(info.hThread);
    for (HANDLE h : ours) {
        // Non-blocking, so that a write returns what fits and the wait for
        // the reader can have a timeout.
        DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
        SetNamedPipeHandleState(h, &mode, nullptr, nullptr);
        // The descriptor takes over the handle, so closing the descriptor closes the pipe. Binary
        // mode keeps newline bytes from being expanded.
        writers.push_back(_open_osfhandle(intptr_t(h), _O_WRONLY | _O_BINARY));
    }
    child = intptr_t(info.hProcess);
    return true;
}

int child_wait(child_id child)
{
    HANDLE process = HANDLE(child);
    DWORD status = DWORD(-1);
    // A failed wait or query gives -1 after the conversion to int.
    if (WaitForSingleObject(process, INFINITE) != WAIT_OBJECT_0 || !GetExitCodeProcess(process, &status))
        status = DWORD(-1);
    // The handle ends here, so a child is waited for once and must not be killed afterwards.
    CloseHandle(process);
    return int(status);
}

// This ends the one process, with exit status 1; programs it started go on running.
void child_kill(child_id child) { TerminateProcess(HANDLE(child), 1); }

// Windows starts programs anew; it has no way to copy a running one.
bool program_can_fork() { return false; }

child_id program_fork_group()
{
    errno = ENOSYS;
    return -1;
}

// A child here is waited for by its handle, and its own children are its own.
void children_adopt_orphans() {}

void children_reap_all() {}

pipe_write_result pipe_write_all(int fd, const uint8_t *p, size_t n, int stall_ms)
{
    constexpr DWORD CHUNK = 1 << 16, PAUSE_MS = 1;
    HANDLE h = HANDLE(_get_osfhandle(fd));
    // The stall is measured from the last progress, not from the start of the call.
    ULONGLONG idle_since = GetTickCount64();
    while (n > 0) {
        DWORD w = 0;
        // A full pipe in no-wait mode makes WriteFile succeed with zero bytes, so failure here
        // means the pipe itself is unusable. The chunk size also keeps the length within a DWORD.
        if (!WriteFile(h, p, DWORD(n < CHUNK ? n : CHUNK), &w, nullptr)) {
            errno = EPIPE;
            return pipe_write_result::broken;
        }
        if (w > 0) {
            p += w;
            n -= w;
            // With a limit of 5000 ms, a reader that takes something every 4 seconds never counts
            // as stalled.
            idle_since = GetTickCount64();
        } else if (GetTickCount64() - idle_since >= ULONGLONG(stall_ms)) {
            return pipe_write_result::stalled;
        } else {
            // There is no readiness call to wait on here, so the write is tried again after a
            // short sleep that spares the processor.
            Sleep(PAUSE_MS);
        }
    }
    return pipe_write_result::written;
}
