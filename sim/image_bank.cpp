/*
 * Keeps each input's twenty picture parameters and links them to the Main and Preview picture
 * registers through kParamRegs, a table of member pointers into an output's registers. value and
 * set index the stored settings by input and parameter. paramOf and registerOf translate between
 * parameter numbers and register indices.
 */
#include "sim/image_bank.h"

#include "device/twins.h"

namespace zsim {

using namespace zelvan;

namespace {

// The picture register of each parameter, as a member of an output's twin registers.
constexpr std::array<int OutputRegs::*, ImageBank::kParams> kParamRegs = {
    &OutputRegs::HPOS, &OutputRegs::VPOS, &OutputRegs::HSIZ,  &OutputRegs::VSIZ,  &OutputRegs::BRGT,
    &OutputRegs::CONTR, &OutputRegs::COLOR, &OutputRegs::HUE, &OutputRegs::PROC,  &OutputRegs::OVER,
    &OutputRegs::IASP, &OutputRegs::RLV,  &OutputRegs::GLV,   &OutputRegs::BLV,   &OutputRegs::DIV,
    &OutputRegs::PHASE, &OutputRegs::ZMHSZ, &OutputRegs::ZMVSZ, &OutputRegs::ZMHP, &OutputRegs::ZMVP};

constexpr int kProc = 8, kOver = 9, kAspect = 10, kClock = 14, kPhase = 15;

// Total pixels per line of each input's format, the sampling clock setting.
constexpr std::array<uint32_t, ImageBank::kInputs> kPixelsPerLine = {1656, 1344, 800, 1688, 2200, 1656, 1656, 1656, 2640};

}  // namespace

// The input goes through slot, so an out-of-range input gets the clock setting of input 0.
uint32_t ImageBank::defaultValue(int input, int param) {
  switch (param) {
    case kProc: case kOver: case kAspect: return 0;
    case kClock: return kPixelsPerLine[slot(input)];
    case kPhase: return 16;
    default: return 128;
  }
}

void ImageBank::resetInput(int input) {
  for (int p = 0; p < kParams; ++p) set(input, p, defaultValue(input, p));
}

void ImageBank::resetAll() {
  for (int i = 0; i < kInputs; ++i) resetInput(i);
}

// Searches the output's twenty registers one by one. An outputOf result of 1 means Main and any
// other nonzero result means Preview. output is written only on a match and may be null.
int ImageBank::paramOf(int index, Output* output) {
  const int out = outputOf(index);
  if (out == 0) return -1;
  const Output o = out == 1 ? Output::Main : Output::Preview;
  for (int p = 0; p < kParams; ++p) {
    if (registerOf(o, p) == index) {
      if (output) *output = o;
      return p;
    }
  }
  return -1;
}

int ImageBank::registerOf(Output o, int param) {
  return outputRegisters(o).*kParamRegs[static_cast<size_t>(param)];
}

}  // namespace zsim
