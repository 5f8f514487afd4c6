#include "temp_root.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/machine.h"
#include "temp_folder.h"

extern char** environ;

namespace testing_support {

void TempRootTest::SetUp() {
    root_ = MakeTempFolder("ppdui-test-");
    ASSERT_FALSE(root_.empty());
    ppdui::SetMachineRoot(root_.string());
}

void TearDown_(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

void TempRootTest::TearDown() {
    if (std::getenv("PPDUI_KEEP_ROOT") == nullptr) TearDown_(root_);
}

int RunProgram(const std::string& program, const std::vector<std::string>& args, std::string* out) {
    int pipefd[2];
    // Close-on-exec: only the duplicated ends reach the program, so programs it
    // leaves running never keep this pipe open.
    if (pipe2(pipefd, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipefd[1]);
    if (rc != 0) {
        close(pipefd[0]);
        return -1;
    }
    std::string collected;
    char buf[4096];
    ssize_t n;
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0)
        collected.append(buf, static_cast<size_t>(n));
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (out) *out = collected;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunHost(const std::filesystem::path& root, const std::vector<std::string>& args,
            std::string* out) {
    std::vector<std::string> all = {"--root", root.string()};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(PPDUI_HOST, all, out);
}

}  // namespace testing_support
