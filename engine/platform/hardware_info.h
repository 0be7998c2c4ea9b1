// Processor and memory figures of this machine, from the Linux /proc files.
#pragma once

#include <string_view>

namespace eng {

struct ProcessorInfo {
  int count = 0;         // logical processors
  int frequencyMHz = 0;  // 0 when the system does not say
};

// From the text of /proc/cpuinfo: the number of "processor" entries and the
// highest "cpu MHz" among them, rounded.
ProcessorInfo ParseCpuInfo(std::string_view text);
// "MemTotal" of the text of /proc/meminfo in megabytes; 0 when missing.
int ParseMemTotalMB(std::string_view text);

// This machine; the processor count falls back to the thread count of the
// standard library when /proc/cpuinfo cannot be read.
ProcessorInfo ReadProcessorInfo();
int ReadSystemMemoryMB();

}  // namespace eng
