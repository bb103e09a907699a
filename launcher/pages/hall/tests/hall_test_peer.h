// What the hall's tests play of the other consoles: a datagram to the
// listener's port on the loopback, and a wget that serves a host's files.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "hall_announcement.h"

namespace halltest {

inline void sendDatagram(const std::string& bytes) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    struct sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_port = htons(kHallPort);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(bytes.size()));
    close(fd);
}

// Serves kHost's files by the URL's path, as a host's web server would.
inline const char kHost[] = "/tmp/hallhost/";
inline const char kServer[] = R"(#!/bin/bash
while [ $# -gt 0 ]; do
  case "$1" in -O) out=$2; shift 2 ;; -T|-t) shift 2 ;; -q) shift ;; *) url=$1; shift ;; esac
done
path=${url#http://*/}
path=$(printf '%b' "${path//%/\\x}")
[ -f "/tmp/hallhost/$path" ] || exit 8
cat "/tmp/hallhost/$path" > "$out"
)";

}  // namespace halltest
