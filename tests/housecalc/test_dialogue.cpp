// The dialogue of the built housecalc, driven through its standard input and
// output.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <regex>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const std::string prompt = "lat., sid.time, house system (dd.fraction hh.fraction character):";
constexpr auto time_limit = std::chrono::seconds(20);

// The caller's environment with its locale replaced.
std::vector<std::string> environment_with_locale(const std::string& locale)
{
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("LC_", 0) != 0 && entry.rfind("LANG=", 0) != 0 && entry.rfind("LANGUAGE=", 0) != 0)
      env.push_back(entry);
  }
  env.push_back("LC_ALL=" + locale);
  return env;
}

struct child {
  pid_t pid = -1;
};

child spawn(posix_spawn_file_actions_t& actions, const std::vector<std::string>& env)
{
  std::vector<char*> envp;
  for (const std::string& e : env)
    envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(HOUSECALC_BIN), nullptr};
  child c;
  const int rc = posix_spawn(&c.pid, HOUSECALC_BIN, &actions, nullptr, argv, envp.data());
  EXPECT_EQ(rc, 0) << "cannot start " << HOUSECALC_BIN << ": " << std::strerror(rc);
  if (rc != 0)
    c.pid = -1;
  return c;
}

// Waits for the child; -1 when it did not end normally in time (it is killed).
int exit_status(child c)
{
  if (c.pid < 0)
    return -1;
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  int status = 0;
  for (;;) {
    const pid_t r = waitpid(c.pid, &status, WNOHANG);
    if (r == c.pid)
      break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(c.pid, SIGKILL);
      waitpid(c.pid, &status, 0);
      ADD_FAILURE() << "housecalc did not end in time";
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_file(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class scratch_dir {
public:
  scratch_dir()
  {
    std::string pattern = ::testing::TempDir() + "housecalc-XXXXXX";
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    EXPECT_FALSE(path_.empty());
  }
  ~scratch_dir()
  {
    for (const char* f : {"/in", "/out", "/err"})
      unlink((path_ + f).c_str());
    rmdir(path_.c_str());
  }
  std::string file(const char* name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

struct run_result {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs housecalc with input as its whole standard input.
run_result run_housecalc(const std::string& input, const std::string& locale = "C")
{
  scratch_dir dir;
  {
    std::ofstream in(dir.file("in"), std::ios::binary);
    in << input;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, dir.file("in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, dir.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, dir.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const child c = spawn(actions, environment_with_locale(locale));
  posix_spawn_file_actions_destroy(&actions);
  run_result r;
  r.status = exit_status(c);
  r.out = read_file(dir.file("out"));
  r.err = read_file(dir.file("err"));
  return r;
}

// What follows each prompt; empty when standard output does not start with one.
// The last entry is what follows the last prompt.
std::vector<std::string> after_prompts(const std::string& out)
{
  std::vector<std::string> parts;
  if (out.rfind(prompt, 0) != 0)
    return parts;
  std::size_t at = prompt.size();
  for (;;) {
    const std::size_t next = out.find(prompt, at);
    parts.push_back(out.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos)
      return parts;
    at = next + prompt.size();
  }
}

std::vector<std::string> lines_of(const std::string& text)
{
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size())
    lines.push_back(text.substr(start));
  return lines;
}

std::string echo_line(const std::string& values)
{
  return values + " (eps = 23\xF8" "27')";
}

// The block of one computed line: the echo, twelve house lines, AC, MC and
// Vert., each ended, nothing else.
void expect_block(const std::string& block, const std::string& echo_values)
{
  ASSERT_FALSE(block.empty());
  EXPECT_EQ(block.back(), '\n');
  const std::vector<std::string> lines = lines_of(block);
  ASSERT_EQ(lines.size(), 16u) << block;
  EXPECT_EQ(lines[0], echo_line(echo_values));
  const std::regex angle(R"( {1,3}-?\d+@( \d|\d\d)'( \d|\d\d)\.\d{4})");
  auto check = [&](const std::string& line, const std::string& label) {
    ASSERT_EQ(line.substr(0, label.size()), label) << line;
    std::string rest = line.substr(label.size());
    for (char& ch : rest)
      if (ch == '\xF8')
        ch = '@';
    EXPECT_TRUE(std::regex_match(rest, angle)) << line;
  };
  for (int i = 1; i <= 12; ++i) {
    std::ostringstream label;
    label << "house " << (i < 10 ? " " : "") << i << "  ";
    check(lines[i], label.str());
  }
  check(lines[13], "AC        ");
  check(lines[14], "MC        ");
  check(lines[15], "Vert.     ");
}

// ---------------------------------------------------------------------------

class DialogueEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(DialogueEnd, EndsAtOnceWithStatusZero)
{
  const run_result r = run_housecalc(GetParam());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, prompt);  // no echo, nothing after the first prompt
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Conditions, DialogueEnd,
                         ::testing::Values("",  // end of input
                                           "\n", "q\n", "e\n", ".\n", ".5 10 P\n", "q 10 P\n",
                                           "exit\n", "   \n", " \t \n", "q",
                                           // Nothing after the ending line is read.
                                           "q\n45.5 12 P\n", "\n45.5 12 P\n", "   \n45.5 12 P\n"));

TEST(Dialogue, LinesThatDoNotEnd)
{
  const run_result r = run_housecalc(" q 10 P\nQ 10 P\nE 10 P\n0.5 10 P\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> parts = after_prompts(r.out);
  ASSERT_EQ(parts.size(), 5u);
  expect_block(parts[0], "latitude= 0.000000, sid. time= 10.000000, hsy=P");
  expect_block(parts[1], "latitude= 0.000000, sid. time= 10.000000, hsy=P");
  expect_block(parts[2], "latitude= 0.000000, sid. time= 10.000000, hsy=P");
  expect_block(parts[3], "latitude= 0.500000, sid. time= 10.000000, hsy=P");
  EXPECT_EQ(parts[4], "");  // end of input right after the prompt
}

TEST(Dialogue, OneLineGivesEchoHousesAnglesAndThePromptAgain)
{
  const run_result r = run_housecalc("45.5 12 P\nq\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> parts = after_prompts(r.out);
  ASSERT_EQ(parts.size(), 2u) << r.out;
  expect_block(parts[0], "latitude= 45.500000, sid. time= 12.000000, hsy=P");
  EXPECT_EQ(parts[1], "");
}

TEST(Dialogue, PercentAsHouseLetter)
{
  const run_result r = run_housecalc("45.5 12 %\n");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> parts = after_prompts(r.out);
  ASSERT_EQ(parts.size(), 2u) << r.out;
  expect_block(parts[0], "latitude= 45.500000, sid. time= 12.000000, hsy=%");
}

TEST(Dialogue, LastLineWithoutLineEndIsComputed)
{
  const run_result r = run_housecalc("45.5 12 P");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> parts = after_prompts(r.out);
  ASSERT_EQ(parts.size(), 2u) << r.out;
  expect_block(parts[0], "latitude= 45.500000, sid. time= 12.000000, hsy=P");
  EXPECT_EQ(parts[1], "");
}

TEST(Dialogue, ShortLinesAreRefusedAndPromptedAgain)
{
  const run_result r = run_housecalc("45.5 12\n10\n45.5 12 P\n");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> err_lines = lines_of(r.err);
  EXPECT_EQ(err_lines.size(), 2u) << r.err;
  EXPECT_EQ(r.err.back(), '\n');
  const std::vector<std::string> parts = after_prompts(r.out);
  ASSERT_EQ(parts.size(), 4u) << r.out;
  EXPECT_EQ(parts[0], "");
  EXPECT_EQ(parts[1], "");
  expect_block(parts[2], "latitude= 45.500000, sid. time= 12.000000, hsy=P");
  EXPECT_EQ(parts[3], "");
}

TEST(Dialogue, ExcessOfALongLineIsNotReadAsALine)
{
  std::string line = "45.5 12 P";
  line.resize(255, ' ');
  // Read as a line of its own, the "q" would end the dialogue.
  const run_result r = run_housecalc(line + "q\n10 6 E\n");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> parts = after_prompts(r.out);
  ASSERT_EQ(parts.size(), 3u) << r.out;
  expect_block(parts[0], "latitude= 45.500000, sid. time= 12.000000, hsy=P");
  expect_block(parts[1], "latitude= 10.000000, sid. time= 6.000000, hsy=E");
}

// ---------------------------------------------------------------------------

// Reads fd into text until done(text) holds, the other end closes, or time
// runs out. False when time ran out.
template <typename Done>
bool read_until(int fd, std::string& text, Done done)
{
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  while (!done(text)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
      continue;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return true;  // closed (a terminal reports EIO)
    text.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

bool ends_with(const std::string& text, const std::string& tail)
{
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(DialogueInteractive, PromptIsVisibleBeforeEachRead)
{
  int to_child[2], from_child[2];
  ASSERT_EQ(pipe2(to_child, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(from_child, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const child c = spawn(actions, environment_with_locale("C"));
  posix_spawn_file_actions_destroy(&actions);
  close(to_child[0]);
  close(from_child[1]);

  // Standard output is a pipe, so only a flush makes the prompt arrive while
  // the program waits for its first line.
  std::string out;
  EXPECT_TRUE(read_until(from_child[0], out, [](const std::string& t) { return t.size() >= prompt.size(); }));
  EXPECT_EQ(out, prompt);

  const std::string line = "45.5 12 P\n";
  ASSERT_EQ(write(to_child[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
  out.clear();
  EXPECT_TRUE(read_until(from_child[0], out, [](const std::string& t) { return ends_with(t, prompt); }));
  const std::vector<std::string> parts = after_prompts(prompt + out);
  ASSERT_EQ(parts.size(), 2u) << out;
  expect_block(parts[0], "latitude= 45.500000, sid. time= 12.000000, hsy=P");

  ASSERT_EQ(write(to_child[1], "q\n", 2), 2);
  close(to_child[1]);
  out.clear();
  EXPECT_TRUE(read_until(from_child[0], out, [](const std::string&) { return false; }));
  EXPECT_EQ(out, "");
  close(from_child[0]);
  EXPECT_EQ(exit_status(c), 0);
}

// ---------------------------------------------------------------------------

// Runs housecalc with standard output on a terminal (a pseudo-terminal in raw
// mode, so line ends arrive unchanged).
run_result run_on_terminal(const std::string& input, const std::string& locale)
{
  run_result r;
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  EXPECT_GE(master, 0);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return r;
  }
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  EXPECT_GE(slave, 0);
  termios t{};
  tcgetattr(slave, &t);
  cfmakeraw(&t);
  tcsetattr(slave, TCSANOW, &t);

  scratch_dir dir;
  {
    std::ofstream in(dir.file("in"), std::ios::binary);
    in << input;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, dir.file("in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, slave, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const child c = spawn(actions, environment_with_locale(locale));
  posix_spawn_file_actions_destroy(&actions);
  close(slave);
  // The dialogue ends on the prompt that follows the last line.
  const std::size_t prompts = 1 + static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
  EXPECT_TRUE(read_until(master, r.out, [&](const std::string& t) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = t.find(prompt, at)) != std::string::npos; at += prompt.size())
      ++n;
    return n >= prompts;
  }));
  r.status = exit_status(c);
  close(master);
  return r;
}

TEST(DialogueDegreeSign, Utf8OnAUtf8Terminal)
{
  const run_result r = run_on_terminal("45.5 12 P\nq\n", "C.UTF-8");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("(eps = 23\xC2\xB0" "27')"), std::string::npos) << r.out;
  std::size_t signs = 0;
  for (std::size_t at = 0; (at = r.out.find("\xC2\xB0", at)) != std::string::npos; at += 2)
    ++signs;
  EXPECT_EQ(signs, 16u);  // the echo and the fifteen angles
  EXPECT_EQ(r.out.find('\xF8'), std::string::npos);
}

TEST(DialogueDegreeSign, CodePage437OnAnotherTerminal)
{
  const run_result r = run_on_terminal("45.5 12 P\nq\n", "C");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("(eps = 23\xF8" "27')"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\xC2\xB0"), std::string::npos);
}

TEST(DialogueDegreeSign, CodePage437WhenNotATerminal)
{
  const run_result r = run_housecalc("45.5 12 P\nq\n", "C.UTF-8");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("(eps = 23\xF8" "27')"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\xC2\xB0"), std::string::npos);
}

}  // namespace
