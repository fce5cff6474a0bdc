// binglyph and glyphbin under real faults, run as built programs: a file
// system that fills up part-way through a conversion, a file size limit, a
// file whose reading fails part-way with an I/O error from the kernel, and
// a console input that fails at an exact byte (a hole in memory), named
// pipes, pipes and sockets that deliver data in pieces, stop taking it or
// are left in non-blocking mode, the output's name swapped to a link to the
// input beside many runs, and refused runs checked down to the timestamps
// of every file where the console, standard output (by >, >> or 1<>), one
// named pipe as both standard streams or a second device node is the other
// file (the refusals of names are the end-to-end test's).  Each
// run must either complete exactly or say what went wrong and exit with
// status 1; what it leaves in the output is never anything but the start
// of the right result.
//
// The mounts are made in a mount namespace of the test's own, so that they
// vanish with the test process even if it dies; they, the loop devices and
// the device nodes need root, and the tests that need them are skipped with
// the reason where it is missing.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include "built_programs.h"
#include "loop_devices.h"
#include "test_folder.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

bool StartsWith(const std::string &text, const std::string &start)
{
    return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The console of a run that failed part-way: the banner, the start of the
// echo with its last line ended, then the message.  The echo may run ahead
// of the file by what was still buffered, never beyond the whole echo.
::testing::AssertionResult FailedPartWay(const std::string &console, const Program &program,
                                         const std::string &whole_echo, const std::string &message)
{
    if (!StartsWith(console, program.banner) || !EndsWith(console, message))
        return ::testing::AssertionFailure()
               << "no banner or no closing message; the console ends with: "
               << console.substr(console.size() - std::min<std::size_t>(console.size(), 200));
    std::string shown =
        console.substr(program.banner.size(), console.size() - program.banner.size() - message.size());
    if (!EndsWith(shown, "\r\n"))
        return ::testing::AssertionFailure() << "the echo line is not ended before the message";
    std::string unended = shown.substr(0, shown.size() - 2);
    if (StartsWith(whole_echo, shown) || (!EndsWith(unended, "\r\n") && StartsWith(whole_echo, unended)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the echo before the message is not the start of the "
                                            "whole echo";
}

// Code 26 ends the data of the console: data that the console is to give
// whole holds none.
std::string WithoutEndOfText(std::string data)
{
    for (char &byte : data)
        if (byte == '\x1a')
            byte = 'Z';
    return data;
}

// The test's folder, whose working folder the runs share.  SIGPIPE is
// ignored in the test process: its threads write into pipes that the
// program may have left.
class Scratch : public TestFolder {
protected:
    void SetUp() override
    {
        signal(SIGPIPE, SIG_IGN);
        TestFolder::SetUp();
    }

    // Runs the program in the folder with the given arguments, standard
    // input from in (or /dev/null), and returns the result; the console goes
    // to console_ unless out is given.
    run_program::result Run(const Program &program, const std::vector<std::string> &args,
                            int in = -1, int out = -1, rlim_t file_size_limit = 0)
    {
        run_program::capture console(Beside("console"));
        int null_input = open("/dev/null", O_RDONLY | O_CLOEXEC);
        run_program::launch l = launch_of(program, args, work_.string());
        l.in = in >= 0 ? in : null_input;
        l.out = out >= 0 ? out : console.descriptor;
        l.file_size_limit = file_size_limit;
        l.environment = environment_;
        run_program::result r = run_program::run(l);
        close(null_input);
        console_ = console.text();
        unlink(console.path.c_str());
        return r;
    }

    // A launcher may keep a server process between runs (some do, found
    // through TMPDIR); one started outside this process's mount namespace
    // would not see the mounts made in it.  So, once the mounts are private,
    // launched runs get a TMPDIR of their own, and a server of their own.
    void KeepLauncherInsideMounts()
    {
        if (!run_program::launched())
            return;
        std::string own = Path("launcher_tmp");
        ASSERT_EQ(mkdir(own.c_str(), 0700), 0) << std::strerror(errno);
        environment_ = {"TMPDIR=" + own};
    }

    std::string console_;
    std::vector<std::string> environment_;
};

// A mount namespace of this process's own, whose mounts its children see
// and which goes away with it.  Empty on success, else why it cannot be had.
std::string EnterPrivateMounts()
{
    if (geteuid() != 0)
        return "mounting a file system needs root";
    if (unshare(CLONE_NEWNS) != 0)
        return "no mount namespace of its own: "s + std::strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "mounts cannot be made private: "s + std::strerror(errno);
    return "";
}

void Unmount(const std::string &point)
{
    if (umount(point.c_str()) != 0)
        umount2(point.c_str(), MNT_DETACH);
}

// ===========================================================================
// A file system that fills up during the conversion
// ===========================================================================

constexpr std::size_t kPage = 4096;
constexpr std::size_t kSmallFileSystemPages = 128;  // 512 KiB

// The output goes to a 512 KiB tmpfs of which only free_pages pages are
// left free.  Output sizes are multiples of 12, so that both programs can
// make them exactly; the stream buffers are 128 KiB (256 KiB for the
// input and output of the WASI programs), so the sizes put the fault at the
// first, a later or the closing write, on a buffer boundary of either size
// or inside one.
struct FillCase {
    std::string label;
    std::size_t free_pages;
    std::size_t output_size;
};

void PrintTo(const FillCase &c, std::ostream *os)
{
    *os << c.label;
}

const std::vector<FillCase> kFillCases = {
    {"no_room_at_all", 0, 4092},
    {"full_at_the_closing_write", 16, 102396},
    {"full_during_the_first_write", 10, 1048572},
    {"full_during_a_later_write", 100, 1048572},
    {"full_on_a_buffer_boundary", 96, 1048572},
    {"full_on_a_boundary_of_both_buffer_sizes", 128, 1048572},
    {"one_group_too_many", 96, 393228},
    {"exactly_fits", 96, 393216},
};

class FullFileSystem : public Scratch,
                       public ::testing::WithParamInterface<std::tuple<Program, FillCase>> {
protected:
    void SetUp() override
    {
        Scratch::SetUp();
        std::string why = EnterPrivateMounts();
        if (!why.empty())
            GTEST_SKIP() << "no small file system for the output: " << why;
        KeepLauncherInsideMounts();
        mount_point_ = Path("small");
        ASSERT_EQ(mkdir(mount_point_.c_str(), 0755), 0);
        std::string options = "size=" + std::to_string(kSmallFileSystemPages * kPage) + ",mode=0755";
        if (mount("glyph_test", mount_point_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                  options.c_str()) != 0)
            GTEST_SKIP() << "tmpfs cannot be mounted: " << std::strerror(errno);
        mounted_ = true;
    }

    void TearDown() override
    {
        if (mounted_)
            Unmount(mount_point_);
        Scratch::TearDown();
    }

    std::string mount_point_;
    bool mounted_ = false;
};

TEST_P(FullFileSystem, StopsWithAMessageLeavingTheStartOfTheResult)
{
    const auto &[program, c] = GetParam();
    const std::size_t used_pages = kSmallFileSystemPages - c.free_pages;
    ASSERT_TRUE(run_program::write_file(mount_point_ + "/filler", std::string(used_pages * kPage, 'f')));
    struct statvfs room;
    ASSERT_EQ(statvfs(mount_point_.c_str(), &room), 0);
    ASSERT_EQ(room.f_bavail * room.f_frsize, c.free_pages * kPage) << "the filler left other room";

    const std::string input = program.Sample(program.InputFor(c.output_size), 7);
    const std::string whole = program.Convert(input);
    ASSERT_EQ(whole.size(), c.output_size);
    ASSERT_TRUE(run_program::write_file(Path("in.dat"), input));
    const std::string output = mount_point_ + "/out.dat";

    run_program::result r = Run(program, {"in.dat", output});
    const std::string written = run_program::read_file(output);

    if (c.output_size <= c.free_pages * kPage) {
        EXPECT_EQ(run_program::status_of(r), "exit 0");
        EXPECT_EQ(console_, program.Console(input));
        EXPECT_TRUE(written == whole) << "the output is not the whole result";
        return;
    }
    EXPECT_EQ(run_program::status_of(r), "exit 1");
    EXPECT_TRUE(FailedPartWay(console_, program, program.Echo(input), kCannotWrite));
    // Everything that fitted was written, and it is the start of the result.
    EXPECT_EQ(written.size(), c.free_pages * kPage);
    EXPECT_TRUE(whole.compare(0, written.size(), written) == 0)
        << "the output is not the start of the result";
}

INSTANTIATE_TEST_SUITE_P(faults_full_disk, FullFileSystem,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::ValuesIn(kFillCases)),
                         [](const auto &info) {
                             return std::get<0>(info.param).label + "_" +
                                    std::get<1>(info.param).label;
                         });

// ===========================================================================
// A read that fails part-way with an I/O error
// ===========================================================================

// The input lies on an ext4 file system in a loop device whose backing file
// is then cut short in the middle of the input's data: reading the first
// part works, reading past the cut fails in the kernel with EIO.
// Where the input comes from: the file by its name, or standard input as
// the console, opened on the file and moved on by some bytes, so that the
// fault, which falls on a page boundary of the file, cuts a group at each
// of its positions.
struct FailingReadCase {
    std::string label;
    int console_offset;  // -1: the file is named as the input
};

void PrintTo(const FailingReadCase &c, std::ostream *os)
{
    *os << c.label;
}

const std::vector<FailingReadCase> kFailingReadCases = {
    {"named_file", -1},
    {"console_from_the_start", 0},
    {"console_one_byte_in", 1},
    {"console_two_bytes_in", 2},
    {"console_three_bytes_in", 3},
};

class FailingDisk : public Scratch,
                    public ::testing::WithParamInterface<std::tuple<Program, FailingReadCase>> {
protected:
    static constexpr std::size_t kImageSize = 24 << 20;
    static constexpr std::size_t kInputSize = 6 << 20;

    void SetUp() override
    {
        Scratch::SetUp();
        std::string why = EnterPrivateMounts();
        if (!why.empty())
            GTEST_SKIP() << "no failing disk for the input: " << why;
        KeepLauncherInsideMounts();
        mkfs_ = FindTool("mkfs.ext4");
        if (mkfs_.empty())
            GTEST_SKIP() << "no failing disk for the input: mkfs.ext4 is not installed";
        image_ = Path("disk.img");
        mount_point_ = Path("disk");
        ASSERT_EQ(mkdir(mount_point_.c_str(), 0755), 0);
        int image = open(image_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(image, 0);
        ASSERT_EQ(ftruncate(image, kImageSize), 0);
        close(image);
        why = AttachLoop(image_, loop_, device_);
        if (!why.empty())
            GTEST_SKIP() << "no failing disk for the input: " << why;
    }

    void TearDown() override
    {
        if (mounted_)
            Unmount(mount_point_);
        // The device was attached to clear itself once nothing uses it.
        if (loop_ >= 0)
            close(loop_);
        Scratch::TearDown();
    }

    static std::string FindTool(const std::string &name)
    {
        for (const char *folder : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"})
            if (access((folder + name).c_str(), X_OK) == 0)
                return folder + name;
        return "";
    }

    // Makes the file system, stores the input on it, mounts it read-only
    // afresh (so that nothing of the input is cached) and cuts the device
    // short a little past the first third of the input's data.
    void PlaceInput(const std::string &input)
    {
        int null_output = open("/dev/null", O_WRONLY | O_CLOEXEC);
        run_program::launch make;
        make.words = {mkfs_, "-q", "-F", "-O", "^has_journal", "-b", "4096", device_};
        make.host_tool = true;
        make.out = null_output;
        ASSERT_EQ(run_program::status_of(run_program::run(make)), "exit 0") << "mkfs.ext4 failed";
        close(null_output);
        ASSERT_EQ(mount(device_.c_str(), mount_point_.c_str(), "ext4", 0, nullptr), 0)
            << std::strerror(errno);
        mounted_ = true;
        ASSERT_TRUE(run_program::write_file(mount_point_ + "/input", input));
        ASSERT_EQ(umount(mount_point_.c_str()), 0) << std::strerror(errno);
        mounted_ = false;
        ASSERT_EQ(mount(device_.c_str(), mount_point_.c_str(), "ext4", MS_RDONLY | MS_NOATIME,
                        nullptr),
                  0)
            << std::strerror(errno);
        mounted_ = true;

        // Where the input's blocks lie on the device.
        int file = open((mount_point_ + "/input").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(file, 0);
        // About 45% into the input.  Where the reads stop working is the
        // kernel's choice: it reads ahead in large aligned pieces.
        int first = 0, cut_block = static_cast<int>(input.size() / kPage * 45 / 100);
        ASSERT_EQ(BlockOnDevice(file, first), 0) << std::strerror(errno);
        ASSERT_EQ(BlockOnDevice(file, cut_block), 0) << std::strerror(errno);
        close(file);
        ASSERT_GT(first, 0);
        ASSERT_GT(cut_block, first) << "the input's blocks do not run upwards";

        ASSERT_EQ(truncate(image_.c_str(), static_cast<off_t>(cut_block) * kPage), 0);
        ASSERT_EQ(ResizeLoopToImage(loop_), 0) << std::strerror(errno);
    }

    std::string mkfs_;
    std::string image_;
    std::string mount_point_;
    std::string device_;
    int loop_ = -1;
    bool mounted_ = false;
};

// The output of a run whose input could not be read to its end: the
// conversion of the whole groups that were read and nothing more, so a
// true start of the whole result.  A group that the fault cut short is
// dropped, neither completed with fill nor echoed.  read_length, when
// known, is how much of the input the program could read.
::testing::AssertionResult TruePrefix(const Program &program, const std::string &input,
                                      const std::string &output, const std::string &console,
                                      std::optional<std::size_t> read_length = std::nullopt)
{
    const std::size_t group_input = program.encodes ? 3 : 4;
    const std::size_t group_output = program.encodes ? 4 : 3;
    const std::string whole = program.Convert(input);
    if (output.size() % group_output != 0 || output.size() >= whole.size() ||
        whole.compare(0, output.size(), output) != 0)
        return ::testing::AssertionFailure()
               << "the output (" << output.size() << " of " << whole.size()
               << " bytes) is not a true start of the whole result";
    const std::size_t groups = output.size() / group_output;
    if (read_length && groups != *read_length / group_input)
        return ::testing::AssertionFailure()
               << groups << " groups written of the " << *read_length / group_input
               << " whole groups that could be read";
    // The echo shows what was converted, the line ended, then the message.
    std::string echo = program.Echo(input.substr(0, groups * group_input));
    if (groups % 16 != 0)
        echo += "\r\n";
    if (console != program.banner + echo + kCannotRead)
        return ::testing::AssertionFailure() << "the console is not the echo of the groups "
                                                "written followed by the message";
    return ::testing::AssertionSuccess();
}

TEST_P(FailingDisk, ReportsTheFailedReadAfterConvertingWhatWasRead)
{
    const auto &[program, c] = GetParam();
    const std::string input = WithoutEndOfText(program.Sample(kInputSize, 3));
    PlaceInput(input);
    if (HasFatalFailure())
        return;

    const std::string file = mount_point_ + "/input";
    run_program::result r;
    std::string data = input;
    if (c.console_offset < 0) {
        r = Run(program, {file, "out.dat"});
    } else {
        int in = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(in, 0);
        ASSERT_EQ(lseek(in, c.console_offset, SEEK_SET), c.console_offset);
        r = Run(program, {"CON:", "out.dat"}, in);
        close(in);
        data = input.substr(static_cast<std::size_t>(c.console_offset));
    }
    const std::string output = run_program::read_file(Path("out.dat"));

    EXPECT_EQ(run_program::status_of(r), "exit 1");
    EXPECT_GT(output.size(), 0u) << "nothing was converted: the read did not fail part-way";
    EXPECT_TRUE(TruePrefix(program, data, output, console_));
}

INSTANTIATE_TEST_SUITE_P(faults_failing_read, FailingDisk,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::ValuesIn(kFailingReadCases)),
                         [](const auto &info) {
                             return std::get<0>(info.param).label + "_" +
                                    std::get<1>(info.param).label;
                         });

// The same without root, and at an exact place: standard input is this
// test's own memory, read through /proc/self/mem from an offset that is
// the address of the data.  The data ends where a page of a memory file
// lies past the file's end, which no read can reach, so the program's
// reads give exactly the data and then fail with EIO.
class MemoryHole : public Scratch,
                   public ::testing::WithParamInterface<std::tuple<Program, std::size_t>> {
protected:
    static constexpr std::size_t kMappedPages = 128;  // 512 KiB, the last one past the end

    void SetUp() override
    {
        Scratch::SetUp();
        memory_file_ = memfd_create("glyph_test_data", MFD_CLOEXEC);
        ASSERT_GE(memory_file_, 0) << std::strerror(errno);
        ASSERT_EQ(ftruncate(memory_file_, (kMappedPages - 1) * kPage), 0);
        void *at = mmap(nullptr, kMappedPages * kPage, PROT_READ | PROT_WRITE, MAP_SHARED,
                        memory_file_, 0);
        ASSERT_NE(at, MAP_FAILED) << std::strerror(errno);
        mapping_ = static_cast<char *>(at);
        memory_ = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
        if (memory_ < 0)
            GTEST_SKIP() << "/proc/self/mem: " << std::strerror(errno);
    }

    void TearDown() override
    {
        if (memory_ >= 0)
            close(memory_);
        if (mapping_ != nullptr)
            munmap(mapping_, kMappedPages * kPage);
        if (memory_file_ >= 0)
            close(memory_file_);
        Scratch::TearDown();
    }

    // Places data so that it ends at the hole and moves the reading
    // descriptor to its start.  Skips the test where the data cannot be
    // read there as it stands: under an emulator, the addresses this
    // process sees are not those of /proc/self/mem.
    void PlaceData(const std::string &data)
    {
        ASSERT_LE(data.size(), (kMappedPages - 1) * kPage);
        char *start = mapping_ + (kMappedPages - 1) * kPage - data.size();
        std::memcpy(start, data.data(), data.size());
        const off_t address = static_cast<off_t>(reinterpret_cast<std::uintptr_t>(start));
        std::string seen(data.size() + 1, '\0');
        if (pread(memory_, seen.data(), seen.size(), address) != static_cast<ssize_t>(data.size()) ||
            seen.compare(0, data.size(), data) != 0)
            GTEST_SKIP() << "/proc/self/mem does not show this process's memory at its addresses";
        ASSERT_EQ(lseek(memory_, address, SEEK_SET), address) << std::strerror(errno);
    }

    int memory_file_ = -1;
    char *mapping_ = nullptr;
    int memory_ = -1;
};

TEST_P(MemoryHole, WritesOnlyTheWholeGroupsRead)
{
    const auto &[program, length] = GetParam();
    // The data as it would go on: the run must give a start of its result.
    const std::string input = WithoutEndOfText(program.Sample(length + 16, 14));
    PlaceData(input.substr(0, length));
    if (HasFatalFailure() || IsSkipped())
        return;

    run_program::result r = Run(program, {"CON:", "out.dat"}, memory_);

    EXPECT_EQ(run_program::status_of(r), "exit 1");
    EXPECT_TRUE(TruePrefix(program, input, run_program::read_file(Path("out.dat")), console_, length));
}

// Lengths past a stream buffer, so that whole lines go through the line
// kernels first, ending at every position of a group; and short ones that
// never reach them.
INSTANTIATE_TEST_SUITE_P(faults_failing_read, MemoryHole,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::Values(300000, 300001, 300002, 300003, 1,
                                                              2, 3, 50)),
                         [](const auto &info) {
                             return std::get<0>(info.param).label + "_" +
                                    std::to_string(std::get<1>(info.param)) + "_bytes";
                         });

// Two device nodes of one block device are one disk: writing through the
// one destroys what is read through the other.
class BlockDeviceNodes : public Scratch, public ::testing::WithParamInterface<Program> {
protected:
    void SetUp() override
    {
        Scratch::SetUp();
        if (geteuid() != 0)
            GTEST_SKIP() << "no second device node: making one needs root";
        contents_ = random_bytes(1 << 20, 13);
        ASSERT_TRUE(run_program::write_file(Path("disk.img"), contents_));
        std::string why = AttachLoop(Path("disk.img"), loop_, device_);
        if (!why.empty())
            GTEST_SKIP() << "no block device to read: " << why;
        struct stat device;
        ASSERT_EQ(stat(device_.c_str(), &device), 0);
        if (mknod(Path("other").c_str(), S_IFBLK | 0600, device.st_rdev) != 0)
            GTEST_SKIP() << "no second device node: " << std::strerror(errno);
    }

    void TearDown() override
    {
        if (loop_ >= 0)
            close(loop_);
        Scratch::TearDown();
    }

    std::string contents_;
    std::string device_;
    int loop_ = -1;
};

TEST_P(BlockDeviceNodes, AreTheSameFile)
{
    const Program &program = GetParam();

    run_program::result r = Run(program, {device_, "other"});

    EXPECT_EQ(run_program::status_of(r), "exit 1");
    EXPECT_TRUE(console_ == program.banner + kDifferent) << "the run was not refused";
    // Read through the device, which sees whatever was written to it.
    EXPECT_TRUE(run_program::read_file(device_) == contents_) << "the device was written";
}

INSTANTIATE_TEST_SUITE_P(faults_devices, BlockDeviceNodes, ::testing::Values(kBinglyph, kGlyphbin),
                         [](const auto &info) { return info.param.label; });

// ===========================================================================
// Named pipes, pipes and devices
// ===========================================================================

// Piece sizes for a slow writer: mostly small, now and then large.
std::vector<std::size_t> Pieces(std::size_t length, unsigned seed)
{
    std::mt19937 generator(seed);
    std::vector<std::size_t> pieces;
    while (length > 0) {
        std::size_t largest = generator() % 8 == 0 ? 100000 : 3000;
        std::size_t piece = std::min<std::size_t>(length, 1 + generator() % largest);
        pieces.push_back(piece);
        length -= piece;
    }
    return pieces;
}

// Writes bytes into a descriptor from a thread, in pieces with short
// pauses, and closes it.  A descriptor of -1 means: open the named pipe
// for writing first (which waits for a reader).
class SlowWriter {
public:
    SlowWriter(int descriptor, std::string fifo, std::string bytes, unsigned seed)
        : fifo_(std::move(fifo)),
          thread_([this, descriptor, bytes = std::move(bytes), seed] {
              int out = descriptor >= 0 ? descriptor : open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
              std::size_t at = 0;
              bool ok = out >= 0;
              for (std::size_t piece : Pieces(bytes.size(), seed)) {
                  if (!ok)
                      break;
                  ok = run_program::write_all(out, bytes.substr(at, piece));
                  at += piece;
                  usleep(piece % 3 == 0 ? 200 : 0);
              }
              if (out >= 0)
                  close(out);
          })
    {
    }

    // After the program has ended: a writer still waiting for a reader of
    // the named pipe is let go, and then joined.
    void Finish()
    {
        if (!fifo_.empty()) {
            int kick = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (kick >= 0)
                close(kick);
        }
        thread_.join();
    }

private:
    std::string fifo_;
    std::thread thread_;
};

// Reads a descriptor (or a named pipe it opens) from a thread, at most
// limit bytes, then closes it.
class Reader {
public:
    Reader(int descriptor, std::string fifo, std::size_t limit = std::string::npos)
        : fifo_(std::move(fifo)), thread_([this, descriptor, limit] {
              int in = descriptor >= 0 ? descriptor : open(fifo_.c_str(), O_RDONLY | O_CLOEXEC);
              char block[4096];
              while (in >= 0 && got_.size() < limit) {
                  ssize_t n = read(in, block, std::min(sizeof block, limit - got_.size()));
                  if (n < 0 && errno == EINTR)
                      continue;
                  if (n <= 0)
                      break;
                  got_.append(block, static_cast<std::size_t>(n));
              }
              if (in >= 0)
                  close(in);
          })
    {
    }

    // After the program has ended: a reader still waiting for a writer of
    // the named pipe is let go; returns what was read.
    std::string Finish()
    {
        if (!fifo_.empty()) {
            int kick = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (kick >= 0)
                close(kick);
        }
        thread_.join();
        return got_;
    }

private:
    std::string fifo_;
    std::string got_;
    std::thread thread_;
};

// Named pipes as input, as output or both; a reader of the output that
// stops early makes the writes fail.
struct FifoCase {
    std::string label;
    bool input_fifo;
    bool output_fifo;
    std::size_t reader_limit;  // bytes the output's reader takes; npos: all
};

void PrintTo(const FifoCase &c, std::ostream *os)
{
    *os << c.label;
}

const std::vector<FifoCase> kFifoCases = {
    {"input", true, false, std::string::npos},
    {"output", false, true, std::string::npos},
    {"both", true, true, std::string::npos},
    {"output_reader_leaves_early", false, true, 70000},
    {"output_reader_leaves_before_reading", false, true, 0},
};

class NamedPipe : public Scratch,
                  public ::testing::WithParamInterface<std::tuple<Program, FifoCase>> {};

TEST_P(NamedPipe, ConvertsOrReportsTheFailedWrite)
{
    const auto &[program, c] = GetParam();
    const std::string input = program.Sample(1 << 20, 5);
    const std::string whole = program.Convert(input);
    const std::string in_name = c.input_fifo ? "in.fifo" : "in.dat";
    const std::string out_name = c.output_fifo ? "out.fifo" : "out.dat";
    if (c.input_fifo) {
        ASSERT_EQ(mkfifo(Path(in_name).c_str(), 0600), 0);
    } else {
        ASSERT_TRUE(run_program::write_file(Path(in_name), input));
    }
    if (c.output_fifo) {
        ASSERT_EQ(mkfifo(Path(out_name).c_str(), 0600), 0);
    }

    std::optional<SlowWriter> writer;
    if (c.input_fifo)
        writer.emplace(-1, Path(in_name), input, 9);
    std::optional<Reader> reader;
    if (c.output_fifo)
        reader.emplace(-1, Path(out_name), c.reader_limit);
    run_program::result r = Run(program, {in_name, out_name});
    if (writer)
        writer->Finish();
    std::string output = reader ? reader->Finish() : run_program::read_file(Path(out_name));

    if (c.reader_limit >= whole.size()) {
        EXPECT_EQ(run_program::status_of(r), "exit 0");
        EXPECT_EQ(console_, program.Console(input));
        EXPECT_TRUE(output == whole) << "the output is not the whole result";
    } else {
        EXPECT_EQ(run_program::status_of(r), "exit 1");
        EXPECT_TRUE(FailedPartWay(console_, program, program.Echo(input), kCannotWrite));
        EXPECT_EQ(output.size(), c.reader_limit);
        EXPECT_TRUE(whole.compare(0, output.size(), output) == 0);
    }
}

INSTANTIATE_TEST_SUITE_P(faults_named_pipes, NamedPipe,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::ValuesIn(kFifoCases)),
                         [](const auto &info) {
                             return std::get<0>(info.param).label + "_" +
                                    std::get<1>(info.param).label;
                         });

// The console's input is a pipe fed in pieces, names and data alike, so
// that a typed name can arrive in several reads and the data in many.
struct ConsolePipeCase {
    std::string label;
    std::vector<std::string> args;
    std::string typed;    // before the data
    std::string after;    // after the data: what ends it, and what follows
    std::string prompts;  // shown before the echo
};

void PrintTo(const ConsolePipeCase &c, std::ostream *os)
{
    *os << c.label;
}

const std::vector<ConsolePipeCase> kConsolePipeCases = {
    {"names_typed_data_to_end", {}, "CON:\r\nout.dat\n", "", kInputPrompt + kOutputPrompt},
    {"names_given_data_to_end", {"CON:", "out.dat"}, "", "", ""},
    {"output_typed_data_to_end_of_text", {"con:"}, "out.dat\n", "\x1a" "more after the end",
     kOutputPrompt},
};

class ConsolePipe : public Scratch,
                    public ::testing::WithParamInterface<std::tuple<Program, ConsolePipeCase>> {};

TEST_P(ConsolePipe, ConvertsWhatArrivesInPieces)
{
    const auto &[program, c] = GetParam();
    const std::string data = WithoutEndOfText(program.Sample(300000, 4));
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    SlowWriter writer(ends[1], "", c.typed + data + c.after, 2);

    run_program::result r = Run(program, c.args, ends[0]);
    close(ends[0]);
    writer.Finish();

    EXPECT_EQ(run_program::status_of(r), "exit 0");
    EXPECT_EQ(console_, program.banner + c.prompts + program.Echo(data) + "\r\n");
    EXPECT_TRUE(run_program::read_file(Path("out.dat")) == program.Convert(data));
}

INSTANTIATE_TEST_SUITE_P(faults_console_pipe, ConsolePipe,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::ValuesIn(kConsolePipeCases)),
                         [](const auto &info) {
                             return std::get<0>(info.param).label + "_" +
                                    std::get<1>(info.param).label;
                         });

// One socket as both standard input and standard output, as a network
// service is started: the echo goes to the peer, not back into the input,
// so the socket does not count as one file with itself and the console's
// data converts.
class SocketConsole : public Scratch, public ::testing::WithParamInterface<Program> {};

TEST_P(SocketConsole, ConvertsWithTheEchoGoingToThePeer)
{
    const Program &program = GetParam();
    const std::string data = WithoutEndOfText(program.Sample(300000, 16));
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    std::thread peer([&] {
        run_program::write_all(ends[0], data);
        shutdown(ends[0], SHUT_WR);
    });
    // Reads what the program sends until it has ended, then closes the end.
    Reader echo(ends[0], "");

    run_program::result r = Run(program, {"CON:", "out.dat"}, ends[1], ends[1]);
    close(ends[1]);
    peer.join();
    const std::string shown = echo.Finish();

    EXPECT_EQ(run_program::status_of(r), "exit 0");
    EXPECT_TRUE(shown == program.Console(data)) << "the peer did not get the whole echo";
    EXPECT_TRUE(run_program::read_file(Path("out.dat")) == program.Convert(data));
}

INSTANTIATE_TEST_SUITE_P(faults_console_pipe, SocketConsole, ::testing::Values(kBinglyph, kGlyphbin),
                         [](const auto &info) { return info.param.label; });

// The echo goes into a pipe whose reader leaves, before the run or
// part-way: the program is not killed, a file output is still complete, and
// the exit status tells that the console failed.  With the console as the
// output, the conversion itself has failed.
struct BrokenEchoCase {
    std::string label;
    std::string output;         // "out.dat" or the console
    std::size_t reader_limit;   // console bytes read before the reader leaves
};

void PrintTo(const BrokenEchoCase &c, std::ostream *os)
{
    *os << c.label;
}

const std::vector<BrokenEchoCase> kBrokenEchoCases = {
    {"file_output_reader_gone_before", "out.dat", 0},
    {"file_output_reader_leaves_part_way", "out.dat", 10000},
    {"console_output_reader_gone_before", "CON:", 0},
    {"console_output_reader_leaves_part_way", "CON:", 10000},
};

class BrokenEcho : public Scratch,
                   public ::testing::WithParamInterface<std::tuple<Program, BrokenEchoCase>> {};

TEST_P(BrokenEcho, ExitsOneAndKeepsTheFileWhole)
{
    const auto &[program, c] = GetParam();
    const std::string input = program.Sample(1 << 20, 6);
    ASSERT_TRUE(run_program::write_file(Path("in.dat"), input));
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    std::optional<Reader> reader;
    if (c.reader_limit == 0)
        close(ends[0]);
    else
        reader.emplace(ends[0], "", c.reader_limit);

    run_program::result r = Run(program, {"in.dat", c.output}, -1, ends[1]);
    close(ends[1]);
    std::string shown = reader ? reader->Finish() : "";

    EXPECT_EQ(run_program::status_of(r), "exit 1");
    EXPECT_EQ(shown.size(), c.reader_limit);
    if (c.output == "out.dat") {
        EXPECT_TRUE(StartsWith(program.Console(input), shown));
        EXPECT_TRUE(run_program::read_file(Path("out.dat")) == program.Convert(input));
    }
}

INSTANTIATE_TEST_SUITE_P(faults_broken_echo, BrokenEcho,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::ValuesIn(kBrokenEchoCases)),
                         [](const auto &info) {
                             return std::get<0>(info.param).label + "_" +
                                    std::get<1>(info.param).label;
                         });

// A limit on the size of the files the process may write (ulimit -f) is a
// full disk of another kind: the write past it fails, and the run must say
// so like any failed write instead of being killed by SIGXFSZ.  The echo
// goes into a pipe, which the limit does not touch.
class FileSizeLimit : public Scratch, public ::testing::WithParamInterface<Program> {};

TEST_P(FileSizeLimit, StopsWithAMessageLeavingTheStartOfTheResult)
{
    const Program &program = GetParam();
    constexpr rlim_t kLimit = 300000;
    const std::string input = program.Sample(program.InputFor(1048572), 12);
    const std::string whole = program.Convert(input);
    ASSERT_TRUE(run_program::write_file(Path("in.dat"), input));
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    Reader console(ends[0], "");

    run_program::result r = Run(program, {"in.dat", "out.dat"}, -1, ends[1], kLimit);
    close(ends[1]);
    const std::string shown = console.Finish();
    const std::string written = run_program::read_file(Path("out.dat"));

    EXPECT_EQ(run_program::status_of(r), "exit 1");
    EXPECT_TRUE(FailedPartWay(shown, program, program.Echo(input), kCannotWrite));
    EXPECT_EQ(written.size(), kLimit);
    EXPECT_TRUE(whole.compare(0, written.size(), written) == 0)
        << "the output is not the start of the result";
}

INSTANTIATE_TEST_SUITE_P(faults_file_size_limit, FileSizeLimit,
                         ::testing::Values(kBinglyph, kGlyphbin),
                         [](const auto &info) { return info.param.label; });

// The console's pipes in non-blocking mode, as a parent process may leave
// them: a pipe that is empty or full for a moment is no failure, and the
// program waits for it instead of giving up.
struct NonBlockingCase {
    std::string label;
    bool console_input;  // data typed on a non-blocking standard input
    std::string output;  // with the echo on a non-blocking standard output
};

void PrintTo(const NonBlockingCase &c, std::ostream *os)
{
    *os << c.label;
}

const std::vector<NonBlockingCase> kNonBlockingCases = {
    {"input_pipe_empty_for_a_while", true, "out.dat"},
    {"echo_pipe_full_for_a_while", false, "out.dat"},
    {"console_output_pipe_full_for_a_while", false, "CON:"},
};

class NonBlockingConsole : public Scratch,
                           public ::testing::WithParamInterface<std::tuple<Program, NonBlockingCase>> {};

TEST_P(NonBlockingConsole, WaitsForThePipe)
{
    const auto &[program, c] = GetParam();
    const std::string input = WithoutEndOfText(program.Sample(1 << 20, 10));
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    const int program_end = c.console_input ? ends[0] : ends[1];
    ASSERT_EQ(fcntl(program_end, F_SETFL, fcntl(program_end, F_GETFL) | O_NONBLOCK), 0);
    std::string shown;
    std::thread other_end;
    if (c.console_input) {
        // The first piece, a pause long enough to find the pipe empty, the rest.
        other_end = std::thread([&] {
            run_program::write_all(ends[1], input.substr(0, 1000));
            usleep(100000);
            run_program::write_all(ends[1], input.substr(1000));
            close(ends[1]);
        });
    } else {
        ASSERT_TRUE(run_program::write_file(Path("in.dat"), input));
        // The reader starts late, when the pipe has long been full.
        other_end = std::thread([&] {
            usleep(100000);
            shown = run_program::read_all(ends[0]);
            close(ends[0]);
        });
    }

    run_program::result r = c.console_input ? Run(program, {"CON:", c.output}, ends[0])
                                            : Run(program, {"in.dat", c.output}, -1, ends[1]);
    close(program_end);
    other_end.join();

    EXPECT_EQ(run_program::status_of(r), "exit 0");
    if (c.output == "out.dat") {
        EXPECT_TRUE(run_program::read_file(Path("out.dat")) == program.Convert(input))
            << "the output is not the whole result";
    }
    if (c.console_input) {
        EXPECT_TRUE(console_ == program.Console(input)) << "the console is not the whole echo";
    } else if (c.output == "out.dat") {
        EXPECT_TRUE(shown == program.Console(input)) << "the console is not the whole echo";
    } else {
        // The data and the echo interleave: the whole echo and more.
        EXPECT_GT(shown.size(), program.Console(input).size()) << "the console lacks the data";
    }
}

INSTANTIATE_TEST_SUITE_P(faults_non_blocking_console, NonBlockingConsole,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::ValuesIn(kNonBlockingCases)),
                         [](const auto &info) {
                             return std::get<0>(info.param).label + "_" +
                                    std::get<1>(info.param).label;
                         });

// A mebibyte into /dev/null: a device that takes everything completes the
// conversion like a file.
class NullDevice : public Scratch, public ::testing::WithParamInterface<Program> {};

TEST_P(NullDevice, TakesTheWholeConversion)
{
    const Program &program = GetParam();
    const std::string input = program.Sample(1 << 20, 8);
    ASSERT_TRUE(run_program::write_file(Path("in.dat"), input));

    run_program::result r = Run(program, {"in.dat", "/dev/null"});

    EXPECT_EQ(run_program::status_of(r), "exit 0");
    EXPECT_TRUE(console_ == program.Console(input));
}

INSTANTIATE_TEST_SUITE_P(faults_devices, NullDevice, ::testing::Values(kBinglyph, kGlyphbin),
                         [](const auto &info) { return info.param.label; });

// ===========================================================================
// Refused runs leave every file exactly as it was
// ===========================================================================

// The refusals of names are a table of the end-to-end test, checked with
// the same inventory (test_folder.h).

// The output's name turned into a symbolic link to the input and back, again
// and again, by another thread beside 200 runs: whatever a run finds under
// the name when it checks, opens or empties it, the input never changes,
// and a run that ends with status 0 has converted the whole input into a
// file of its own.  The swapper either removes whatever the name holds
// (also the output a run created) or only the links it made, which leaves
// a run's output in place to be checked.
struct SwapCase {
    std::string label;
    bool removes_only_its_links;
};

void PrintTo(const SwapCase &c, std::ostream *os)
{
    *os << c.label;
}

const std::vector<SwapCase> kSwapCases = {
    {"removing_whatever_the_name_holds", false},
    {"removing_only_its_links", true},
};

class SwappedLink : public Scratch,
                    public ::testing::WithParamInterface<std::tuple<Program, SwapCase>> {};

TEST_P(SwappedLink, NeverChangesTheInput)
{
    const auto &[program, c] = GetParam();
    const std::string input = program.Sample(100000, 15);
    const std::string whole = program.Convert(input);
    ASSERT_TRUE(run_program::write_file(Path("in"), input));
    struct stat before;
    ASSERT_EQ(stat(Path("in").c_str(), &before), 0);
    const std::string name = Path("so");
    // Stopped and joined however the test ends.
    const bool only_its_links = c.removes_only_its_links;
    std::jthread swapper([&name, only_its_links](std::stop_token stop) {
        while (!stop.stop_requested())
            if (symlink("in", name.c_str()) == 0 || !only_its_links)
                unlink(name.c_str());
    });

    int refused = 0;
    for (int run = 0; run < 200 && !HasFailure(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // A regular file under the name can only be a run's output: the
        // one of the run before goes.
        struct stat s;
        if (lstat(name.c_str(), &s) == 0 && S_ISREG(s.st_mode))
            unlink(name.c_str());

        run_program::result r = Run(program, {"in", "so"});

        // Opened without following a link, so that only a run's own output
        // is read, even if the swapper removes it meanwhile.
        int output = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const std::string written = output >= 0 ? run_program::read_all(output) : "";
        if (output >= 0)
            close(output);
        struct stat after;
        ASSERT_EQ(stat(Path("in").c_str(), &after), 0);
        ASSERT_TRUE(run_program::read_file(Path("in")) == input) << "the input was changed";
        EXPECT_TRUE(after.st_mtim.tv_sec == before.st_mtim.tv_sec &&
                    after.st_mtim.tv_nsec == before.st_mtim.tv_nsec &&
                    after.st_ctim.tv_sec == before.st_ctim.tv_sec &&
                    after.st_ctim.tv_nsec == before.st_ctim.tv_nsec)
            << "the input was written";
        const std::string status = run_program::status_of(r);
        if (status == "exit 1") {
            ++refused;
            EXPECT_EQ(console_, program.banner + kDifferent);
            EXPECT_LT(output, 0) << "a refused run created its output";
        } else {
            ASSERT_EQ(status, "exit 0");
            EXPECT_TRUE(console_ == program.Console(input)) << "the echo is not the whole echo";
            if (c.removes_only_its_links) {
                EXPECT_GE(output, 0) << "the output of a completed run is missing";
            }
            if (output >= 0) {
                EXPECT_TRUE(written == whole) << "the output is not the whole result";
            }
        }
    }
    swapper.request_stop();
    swapper.join();
    RecordProperty("refused_runs", refused);
    // Else the swap never reached a run and nothing was tried.
    EXPECT_GT(refused, 0) << "no run found the link";
}

INSTANTIATE_TEST_SUITE_P(faults_swapped_link, SwappedLink,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::ValuesIn(kSwapCases)),
                         [](const auto &info) {
                             return std::get<0>(info.param).label + "_" +
                                    std::get<1>(info.param).label;
                         });

// Runs the program and kills it if it has not ended within the time: a
// program caught reading its own echo fails the test instead of hanging it.
run_program::result RunWithin(const run_program::launch &l, int seconds)
{
    pid_t child = run_program::start(l);
    for (int tick = 0; child > 0 && tick < seconds * 100; ++tick) {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == child)
            break;
        usleep(10000);
    }
    // No effect on a child that has ended and waits to be collected.
    if (child > 0)
        kill(child, SIGKILL);
    return run_program::wait_for(child);
}

// The console is a name for the file that standard input reads or standard
// output writes, and the echo always goes to standard output, which the
// shell may have opened on a file of the run (> out, >> out, 1<>out), also
// when the output is named /dev/stdout.  When that is the other file of the
// run, opening the output would empty the input, the echo and the data
// would overwrite each other, or the program would read its own echo
// without end: the run is refused before anything is converted, and no
// output is created.
// Only the banner, the prompts and the message are shown, and never in a
// file of the run: where standard output is one, they go to standard error,
// and where that is one too (2>&1), nowhere.  A name typed at a prompt
// comes too late for the banner and the prompts before it, which must be
// on the screen before the name is read.
struct ConsoleFileCase {
    enum Shell { kCaptured, kEmptied, kAppended, kReadWrite };
    enum Shown { kOnOutput, kOnError, kNowhere };

    std::string label;
    std::vector<std::string> args;
    std::string stdin_file;   // empty: /dev/null; "ff": the named pipe
    std::string stdout_file;  // empty: captured; "ff": the named pipe
    Shell shell;              // how the shell opened stdout_file: >, >> or 1<>
    bool output_exists;       // out.dat holds data of its own
    std::string prompts;
    Shown shown;              // where the banner, prompts and message go
    bool errors_too = false;  // standard error is standard output (2>&1)
    // Set where a typed name shows standard output to be a file of the run
    // only after the banner and these prompts went there.
    std::optional<std::string> prompts_before_the_name = std::nullopt;
};

void PrintTo(const ConsoleFileCase &c, std::ostream *os)
{
    *os << c.label;
}

using Shell = ConsoleFileCase::Shell;
using Shown = ConsoleFileCase::Shown;
const std::vector<ConsoleFileCase> kConsoleFileCases = {
    {"console_input_is_the_output", {"CON:", "in.dat"}, "in.dat", "", Shell::kCaptured, false, "",
     Shown::kOnOutput},
    {"console_input_is_the_output_through_a_link", {"con:", "link.dat"}, "in.dat", "",
     Shell::kCaptured, false, "", Shown::kOnOutput},
    {"typed_output_is_the_console_input", {}, "answers", "", Shell::kCaptured, false,
     kInputPrompt + kOutputPrompt, Shown::kOnOutput},
    {"echo_is_appended_to_the_input", {"in.dat", "CON:"}, "", "in.dat", Shell::kAppended, false,
     "", Shown::kOnError},
    {"echo_of_a_file_conversion_is_appended_to_the_input", {"in.dat", "out.dat"}, "", "in.dat",
     Shell::kAppended, false, "", Shown::kOnError},
    {"echo_over_the_start_of_the_input", {"in.dat", "out.dat"}, "", "in.dat", Shell::kReadWrite,
     false, "", Shown::kOnError},
    {"echo_into_the_emptied_output", {"in.dat", "out.dat"}, "", "out.dat", Shell::kEmptied, true,
     "", Shown::kOnError},
    {"echo_appended_to_the_output", {"in.dat", "out.dat"}, "", "out.dat", Shell::kAppended, true,
     "", Shown::kOnError},
    {"echo_over_the_start_of_the_output", {"in.dat", "out.dat"}, "", "out.dat", Shell::kReadWrite,
     true, "", Shown::kOnError},
    {"output_named_dev_stdout_emptied", {"in.dat", "/dev/stdout"}, "", "out.dat", Shell::kEmptied,
     true, "", Shown::kOnError},
    {"output_named_dev_stdout_appended", {"in.dat", "/dev/stdout"}, "", "out.dat",
     Shell::kAppended, true, "", Shown::kOnError},
    {"output_named_dev_stdout_read_write", {"in.dat", "/dev/stdout"}, "", "out.dat",
     Shell::kReadWrite, true, "", Shown::kOnError},
    {"console_input_with_the_echo_appended_to_it", {"CON:", "out.dat"}, "in.dat", "in.dat",
     Shell::kAppended, false, "", Shown::kOnError},
    {"console_input_with_the_echo_over_its_start", {"CON:", "out.dat"}, "in.dat", "in.dat",
     Shell::kReadWrite, false, "", Shown::kOnError},
    {"console_input_and_echo_one_named_pipe", {"CON:", "out.dat"}, "ff", "ff", Shell::kReadWrite,
     false, "", Shown::kOnError},
    // The output prompt comes after the input's name: it stays out of the
    // input too.
    {"output_prompt_with_the_echo_appended_to_the_input", {"in.dat"}, "answers", "in.dat",
     Shell::kAppended, false, kOutputPrompt, Shown::kOnError},
    // Standard error into the same file as standard output: nothing at all.
    {"echo_and_errors_appended_to_the_input", {"in.dat", "out.dat"}, "", "in.dat",
     Shell::kAppended, false, "", Shown::kNowhere, true},
    {"echo_and_errors_appended_to_the_output", {"in.dat", "out.dat"}, "", "out.dat",
     Shell::kAppended, true, "", Shown::kNowhere, true},
    {"echo_and_errors_over_the_start_of_the_input", {"in.dat", "out.dat"}, "", "in.dat",
     Shell::kReadWrite, false, "", Shown::kNowhere, true},
    {"console_input_with_the_echo_and_errors_appended_to_it", {"CON:", "out.dat"}, "in.dat",
     "in.dat", Shell::kAppended, false, "", Shown::kNowhere, true},
    {"output_prompt_with_the_echo_and_errors_appended_to_the_input", {"in.dat"}, "answers",
     "in.dat", Shell::kAppended, false, kOutputPrompt, Shown::kNowhere, true},
    // Both names typed: the banner and the input prompt are out before the
    // input's name is known; the rest is kept out of the input.
    {"typed_input_with_the_echo_appended_to_it", {}, "names", "in.dat", Shell::kAppended, false,
     kInputPrompt + kOutputPrompt, Shown::kOnError, false, kInputPrompt},
};

class ConsoleIsTheFile : public Scratch,
                         public ::testing::WithParamInterface<std::tuple<Program, ConsoleFileCase>> {};

TEST_P(ConsoleIsTheFile, IsRefused)
{
    const auto &[program, c] = GetParam();
    const fs::path work = work_;
    auto at = [&](const std::string &name) { return (work / name).string(); };
    // More than a console buffer, so that an echo into the input would be
    // read back before the input's end.
    const std::string input = program.Sample(300000, 11);
    ASSERT_TRUE(run_program::write_file(at("in.dat"), input));
    ASSERT_TRUE(run_program::write_file(at("answers"), "CON:\nanswers\n"));
    ASSERT_TRUE(run_program::write_file(at("names"), "in.dat\nout.dat\n"));
    ASSERT_EQ(link(at("in.dat").c_str(), at("link.dat").c_str()), 0);
    ASSERT_EQ(mkfifo(at("ff").c_str(), 0600), 0);
    if (c.output_exists) {
        ASSERT_TRUE(run_program::write_file(at("out.dat"), "older output\n"));
    }

    // Standard output as the shell opens it, which comes before the run.
    int out = -1;
    if (c.stdout_file == "ff") {
        out = open(at("ff").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    } else if (!c.stdout_file.empty()) {
        const int modes[] = {0, O_WRONLY | O_TRUNC, O_WRONLY | O_APPEND, O_RDWR};
        out = open(at(c.stdout_file).c_str(), modes[c.shell] | O_CLOEXEC);
    }
    ASSERT_EQ(out < 0, c.stdout_file.empty()) << std::strerror(errno);
    const int in = c.stdin_file.empty() ? open("/dev/null", O_RDONLY | O_CLOEXEC)
                   : c.stdin_file == "ff" ? dup(out)
                                          : open(at(c.stdin_file).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(in, 0);
    struct stat echo_file {};
    if (out >= 0) {
        ASSERT_EQ(fstat(out, &echo_file), 0);
    }
    const bool echo_in_a_file = !c.stdout_file.empty() && c.stdout_file != "ff";
    const std::string echo_before = echo_in_a_file ? run_program::read_file(at(c.stdout_file)) : "";
    auto before = InventoryBeforeRun();

    run_program::capture console(Beside("console"));
    run_program::capture errors(Beside("errors"));
    run_program::launch l;
    l = launch_of(program, c.args, work.string());
    l.in = in;
    l.out = out >= 0 ? out : console.descriptor;
    l.err = c.errors_too ? l.out : errors.descriptor;
    // A program that read its own echo would grow the input without end:
    // the limit stops it long before the disk is full.
    l.file_size_limit = 16 << 20;
    run_program::result r = RunWithin(l, 20);
    close(in);

    const std::string text = program.banner + c.prompts + kDifferent;
    EXPECT_EQ(run_program::status_of(r), "exit 1");
    // What standard output's file or pipe holds now, and what standard
    // error took.
    std::string shown;
    if (echo_in_a_file)
        shown = run_program::read_file(at(c.stdout_file));
    else if (out >= 0)
        shown = run_program::read_all(out);
    else
        shown = console.text();
    if (out >= 0)
        close(out);
    const std::string before_the_name =
        c.prompts_before_the_name ? program.banner + *c.prompts_before_the_name : "";
    const std::string expected = c.shown == Shown::kOnOutput ? text : echo_before + before_the_name;
    EXPECT_TRUE(shown == expected) << "standard output's file does not hold what it held before"
                                   << (before_the_name.empty() ? "" : " and the text before the name");
    const std::string on_error =
        c.shown == Shown::kOnError ? text.substr(before_the_name.size()) : "";
    if (!c.errors_too) {
        EXPECT_EQ(errors.text(), on_error);
    }
    // Every other file as it was, and none created.
    auto after = Inventory(work);
    for (auto *entries : {&before, &after})
        for (auto entry = entries->begin(); entry != entries->end();) {
            struct stat s;
            bool echo_target = out >= 0 && lstat((work / entry->first).c_str(), &s) == 0 &&
                               s.st_ino == echo_file.st_ino && s.st_dev == echo_file.st_dev;
            entry = echo_target ? entries->erase(entry) : std::next(entry);
        }
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(faults_console_is_the_file, ConsoleIsTheFile,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::ValuesIn(kConsoleFileCases)),
                         [](const auto &info) {
                             return std::get<0>(info.param).label + "_" +
                                    std::get<1>(info.param).label;
                         });

} // namespace
