#pragma once

#include <QByteArray>

#include <chrono>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <sys/types.h>

namespace nookly {

// The root side of the administrator move acts for one account at a time: it
// finds the account that a home folder belongs to in the account database and
// runs a piece of work in a child process with that account's file rights.

struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<gid_t> groups; // supplementary groups, from the group database
};

// The account whose home folder `home` is, or why it is refused (one line). A
// home is accepted only when it is a real folder (no link), not root's, inside
// `accountsFolder`, and exactly the home directory that the account database
// gives for the account that owns it. The ids and groups come from the database.
std::variant<Account, std::string> accountOfHome(const QByteArray& home, const QByteArray& accountsFolder);

// How a piece of work run for an account ended.
enum class ChildEnd {
    succeeded, // exit status 0
    failed,    // any other exit status, or it could not be started
    stopped,   // stopped or still running at the deadline: killed, never waited for again
};

// Runs `work` in a child that keeps root's real and effective ids (so that the
// account cannot signal, stop or trace it) but takes the account's ids and
// groups for every file access (setfsuid/setfsgid): what it may touch is what
// the account may touch. The exit status is what `work` returns. A child that
// stops, or runs past `deadline`, is killed: the batch never waits on it.
ChildEnd runAsAccount(const Account& account, const std::function<int()>& work,
                      std::chrono::milliseconds deadline = std::chrono::seconds(60));

} // namespace nookly
