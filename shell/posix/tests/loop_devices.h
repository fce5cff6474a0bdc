// The Linux block devices that the fault tests build a failing disk from:
// a loop device over an image file, whose size can be cut short under a
// mounted file system, and where a file's blocks lie on it.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Attaches a free loop device to the image, set to detach itself once
// nothing uses it any more (so also when the test dies).  Empty on success,
// else why no device could be had.
inline std::string AttachLoop(const std::string &image_path, int &loop_descriptor,
                              std::string &device_path)
{
    int control = open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    if (control < 0)
        return std::string("/dev/loop-control: ") + std::strerror(errno);
    std::string failure;
    for (int attempt = 0; attempt < 10 && loop_descriptor < 0; ++attempt) {
        int number = ioctl(control, LOOP_CTL_GET_FREE);
        if (number < 0) {
            failure = std::string("no free loop device: ") + std::strerror(errno);
            break;
        }
        std::string device = "/dev/loop" + std::to_string(number);
        int loop = open(device.c_str(), O_RDWR | O_CLOEXEC);
        int backing = open(image_path.c_str(), O_RDWR | O_CLOEXEC);
        loop_config config{};
        config.fd = static_cast<unsigned>(backing);
        config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
        if (loop >= 0 && backing >= 0 && ioctl(loop, LOOP_CONFIGURE, &config) == 0) {
            loop_descriptor = loop;
            device_path = device;
        } else {
            failure = device + ": " + std::strerror(errno);
            if (loop >= 0)
                close(loop);
        }
        if (backing >= 0)
            close(backing);
    }
    close(control);
    return loop_descriptor >= 0 ? "" : failure;
}

// Makes the loop device take the size its image file has now: 0, or -1
// with errno.
inline int ResizeLoopToImage(int loop_descriptor)
{
    return ioctl(loop_descriptor, LOOP_SET_CAPACITY, 0);
}

// Turns the index of a block of the open file into the number of that
// block on its device: 0, or -1 with errno.
inline int BlockOnDevice(int file_descriptor, int &block)
{
    return ioctl(file_descriptor, FIBMAP, &block);
}
