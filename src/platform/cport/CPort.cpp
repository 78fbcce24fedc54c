/*
 * Drives a serial line through termios and spreads what arrives to the linked framers and lights.
 * Open resolves the port name, applies the settings and registers ProcessInput with the
 * application, which then polls it; Close undoes this. Bytes go from ProcessInput to OnRxChar and
 * then to each link's PortData, where TComDataPacket cuts them into packets. Connection changes
 * reach the links through Notify, and TComLed turns them into a colour. Port and links hold plain
 * pointers to each other, so either side must detach before it is destroyed.
 */
#include "cport/CPort.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "cport/Speed.h"
#include "rtl/Registry.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "rtl/Exception.h"

namespace cport {

namespace {

constexpr const char* kChavePortas = "Software\\Faturamento\\PortasSeriais";

struct Speed {
    TBaudRate rate;
    int bps;
    speed_t code;  // 0: not a POSIX speed, set through the kernel's own call
};
// brCustom has no row, so BaudRateToInt gives 0 for it and IntToBaudRate falls back to it for an
// unlisted speed. Apply also searches this table, by bps.
const Speed kSpeeds[] = {
    {br110, 110, B110},       {br300, 300, B300},       {br600, 600, B600},     {br1200, 1200, B1200},
    {br2400, 2400, B2400},    {br4800, 4800, B4800},    {br9600, 9600, B9600},  {br14400, 14400, 0},
    {br19200, 19200, B19200}, {br38400, 38400, B38400}, {br56000, 56000, 0},    {br57600, 57600, B57600},
    {br115200, 115200, B115200},
};

[[noreturn]] void Falha(const std::string& porta, const std::string& porque) {
    throw EComPort("Não foi possível abrir a porta " + porta + ": " + porque);
}

}  // namespace

int BaudRateToInt(TBaudRate b) {
    for (const Speed& s : kSpeeds)
        if (s.rate == b) return s.bps;
    return 0;
}

TBaudRate IntToBaudRate(int bps) {
    for (const Speed& s : kSpeeds)
        if (s.bps == bps) return s.rate;
    return brCustom;
}

// Worked out from the single fields on each call, not stored. One field off a preset is enough for
// fcCustom: hardware flow with DTR disabled, for instance.
TFlowControl TComFlowControl::FlowControl() const {
    if (OutCTSFlow && !OutDSRFlow && ControlRTS == rtsHandshake && ControlDTR == dtrEnable && !XonXoffIn &&
        !XonXoffOut)
        return fcHardware;
    if (!OutCTSFlow && !OutDSRFlow && ControlRTS == rtsDisable && ControlDTR == dtrDisable && XonXoffIn && XonXoffOut)
        return fcSoftware;
    if (!OutCTSFlow && !OutDSRFlow && ControlRTS == rtsDisable && ControlDTR == dtrDisable && !XonXoffIn &&
        !XonXoffOut)
        return fcNone;
    return fcCustom;
}

void TComFlowControl::SetFlowControl(TFlowControl f) {
    switch (f) {
        case fcHardware:
            OutCTSFlow = true, OutDSRFlow = false, ControlRTS = rtsHandshake, ControlDTR = dtrEnable;
            XonXoffIn = XonXoffOut = false;
            break;
        case fcSoftware:
            OutCTSFlow = OutDSRFlow = false, ControlRTS = rtsDisable, ControlDTR = dtrDisable;
            XonXoffIn = XonXoffOut = true;
            break;
        case fcNone:
            OutCTSFlow = OutDSRFlow = false, ControlRTS = rtsDisable, ControlDTR = dtrDisable;
            XonXoffIn = XonXoffOut = false;
            break;
        // Nothing to set: the fields keep the combination they have.
        case fcCustom: break;
    }
}

std::string DevicePath(const std::string& portName) {
    std::string nome = rtl::Trim(portName);
    std::string upper = rtl::UpperCase(nome);
    // One trailing colon is accepted, so "com3:" is looked up as COM3 and, with no setting,
    // becomes /dev/ttyS2.
    if (!upper.empty() && upper.back() == ':') upper.pop_back();
    std::string device;
    if (upper.size() > 3 && upper.compare(0, 3, "COM") == 0) {
        int n = 0;
        if (!rtl::TryStrToInt(upper.substr(3), n) || n < 1 || n > 256)
            throw EComPort("Porta serial não permitida: " + nome);
        try {
            // Read at each call, so a changed mapping takes effect the next time the port is
            // opened.
            rtl::TRegistry reg;
            if (reg.OpenKeyReadOnly(kChavePortas)) device = rtl::Trim(reg.ReadString(upper));
        } catch (const rtl::Exception&) {
            device.clear();  // an unreadable setting: the usual device
        }
        if (device.empty()) device = "/dev/ttyS" + std::to_string(n - 1);
    } else if (nome.rfind("/dev/", 0) == 0) {
        // Taken from the trimmed name, not the upper-case copy, because device paths are
        // case-sensitive.
        device = nome;
    } else {
        throw EComPort("Porta serial não permitida: " + nome);
    }
    // The name resolved (links, "..") must still be a character device under /dev.
    char real[PATH_MAX];
    if (!::realpath(device.c_str(), real)) Falha(nome, device + ": " + rtl::ErroDoSistema(errno));
    std::string path = real;
    struct stat st {};
    if (path.rfind("/dev/", 0) != 0 || ::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode))
        throw EComPort("Porta serial não permitida: " + nome + " (" + device + " não é um dispositivo de caracteres em /dev)");
    // The resolved path is returned, so Open uses the very path checked here and not the link that
    // led to it.
    return path;
}

// ---- TComPort ---------------------------------------------------------------

TComPort::TComPort(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {}

// Only releases the descriptor; telling the links and calling OnAfterClose belong to
// BeforeDestruction, while the object is still whole.
TComPort::~TComPort() {
    if (fd_ >= 0) ::close(fd_);
}

// Closing comes first, so the links hear of the disconnection while their port pointer is still
// good. The list is emptied before PortFreed, after which no link may use the port.
void TComPort::BeforeDestruction() {
    Close();
    auto links = links_;
    links_.clear();
    for (IComLink* l : links) l->PortFreed();
    vcl::TComponent::BeforeDestruction();
}

// Passing true on an open port reopens it, which is also how changed settings reach the device.
void TComPort::SetConnected(bool on) {
    if (on) Open();
    else Close();
}

void TComPort::Open() {
    // The old connection ends before the new name is even checked, so a failed Open leaves the
    // port closed.
    Close();
    const std::string path = DevicePath(Port);
    // O_NONBLOCK keeps the open from waiting for a carrier and lets ProcessInput return on a quiet
    // line. O_NOCTTY stops the device from becoming the process's controlling terminal, and
    // O_CLOEXEC keeps it out of programs started later.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) Falha(Port, rtl::ErroDoSistema(errno));
    // Being a character device is not enough: /dev/null passes DevicePath but is no terminal and
    // stops here.
    if (!::isatty(fd)) {
        ::close(fd);
        Falha(Port, path + " não é uma porta serial");
    }
    // Set before Apply, which works on fd_; the catch below puts it back to -1 so that Connected()
    // does not report a half-configured port.
    fd_ = fd;
    device_ = path;
    try {
        Apply();
    } catch (...) {
        ::close(fd_);
        fd_ = -1;
        throw;
    }
    // Registered only once the settings hold, so a failed Apply leaves no input source behind.
    vcl::Application->AddInputSource(this, [this] { return ProcessInput(); });
    Notify(true);
    if (OnAfterOpen) OnAfterOpen(this);
}

// Starts from the device's current settings and overrides them, so flags not touched here stay as
// they were. Any failure throws, and Open then closes the descriptor.
void TComPort::Apply() {
    termios t {};
    if (::tcgetattr(fd_, &t) != 0) Falha(Port, rtl::ErroDoSistema(errno));
    ::cfmakeraw(&t);
    // CLOCAL ignores the carrier line, so a device that does not raise it still works; CREAD
    // enables reception.
    t.c_cflag |= CLOCAL | CREAD;
    // The size is a multi-bit field and cfmakeraw has just set it to eight bits, so it must be
    // cleared before another size is or-ed in.
    t.c_cflag &= ~CSIZE;
    switch (DataBits) {
        case dbFive: t.c_cflag |= CS5; break;
        case dbSix: t.c_cflag |= CS6; break;
        case dbSeven: t.c_cflag |= CS7; break;
        case dbEight: t.c_cflag |= CS8; break;
    }
    // One and a half stop bits exist only with five data bits, where the
    // UART makes them of the two-stop-bit setting.
    if (StopBits == sbOneStopBit) t.c_cflag &= ~CSTOPB;
    else t.c_cflag |= CSTOPB;
    // All three bits are cleared first because the device may still carry another parity. With
    // CMSPAR the parity bit is constant: 1 (mark) with PARODD, 0 (space) without.
    t.c_cflag &= ~(PARENB | PARODD | CMSPAR);
    switch (Parity.Bits) {
        case prNone: break;
        case prOdd: t.c_cflag |= PARENB | PARODD; break;
        case prEven: t.c_cflag |= PARENB; break;
        case prMark: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
        case prSpace: t.c_cflag |= PARENB | CMSPAR; break;
    }
    if (Parity.Bits != prNone) t.c_iflag |= INPCK;
    // termios has one flag for both directions, so asking for either CTS or the RTS handshake
    // turns on both.
    if (FlowControl.OutCTSFlow || FlowControl.ControlRTS == rtsHandshake) t.c_cflag |= CRTSCTS;
    else t.c_cflag &= ~CRTSCTS;
    if (FlowControl.XonXoffOut) t.c_iflag |= IXON;
    if (FlowControl.XonXoffIn) t.c_iflag |= IXOFF;
    // With the descriptor non-blocking, VMIN 1 makes a quiet line read as
    // EAGAIN; VMIN 0 would read it as 0 bytes, the same as a hang-up.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    const int bps = BaudRate == brCustom ? CustomBaudRate : BaudRateToInt(BaudRate);
    speed_t code = 0;
    // Searched by number, not by enum: brCustom with 9600 finds B9600 and takes the ordinary
    // route, while br14400 finds code 0 and goes to SetCustomSpeed, like an unlisted speed.
    for (const Speed& s : kSpeeds)
        if (s.bps == bps) code = s.code;
    if (code) {
        ::cfsetispeed(&t, code);
        ::cfsetospeed(&t, code);
    }
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) Falha(Port, rtl::ErroDoSistema(errno));
    // Must follow tcsetattr, which writes the speed held in t and would otherwise replace the
    // custom one.
    if (!code && !SetCustomSpeed(fd_, bps)) Falha(Port, "velocidade " + std::to_string(bps) + " não suportada");
    // The modem lines; a pseudo-terminal has none, which is no failure.
    auto line = [this](int bit, bool on) { ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit); };
    // Any setting other than disable raises the line, handshake and toggle included.
    line(TIOCM_DTR, FlowControl.ControlDTR != dtrDisable);
    line(TIOCM_RTS, FlowControl.ControlRTS != rtsDisable);
}

void TComPort::Close() {
    // Makes a second Close harmless, also one made by a link or handler during the notices below.
    if (fd_ < 0) return;
    vcl::Application->RemoveInputSource(this);
    ::close(fd_);
    // Cleared before the notices, so whoever asks Connected() from them gets false.
    fd_ = -1;
    device_.clear();
    Notify(false);
    if (OnAfterClose) OnAfterClose(this);
}

// Returns only when the system has taken all the bytes, so the count equals data.size(), 0 for an
// empty string. If it throws, some bytes may already have gone out.
int TComPort::WriteStr(const std::string& data) {
    if (fd_ < 0) throw EComPort("A porta " + Port + " não está aberta");
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The output queue is full; tcdrain waits until it has been sent, instead of retrying
            // in a tight loop.
            if (errno == EAGAIN) {
                ::tcdrain(fd_);
                continue;
            }
            throw EComPort("Falha ao escrever na porta " + Port + ": " + rtl::ErroDoSistema(errno));
        }
        done += size_t(n);
    }
    return int(done);
}

// Gathers everything waiting into one string before calling anyone, so a burst of several reads
// arrives as a single delivery.
bool TComPort::ProcessInput() {
    if (fd_ < 0) return false;
    std::string data;
    char buf[512];
    for (;;) {
        ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            data.append(buf, size_t(n));
            // Limits one round so that a constant stream cannot hold up the message loop. The test
            // follows the append, so a delivery can pass 65536 by up to 511 bytes.
            if (data.size() >= 65536) break;  // the rest on the next round
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) break;
        // End of file or a device error: the device went away.
        if (!data.empty()) break;
        // Reached only with nothing in hand: bytes read before the hang-up are delivered first,
        // and the next call meets the end again and closes.
        Close();
        return true;
    }
    if (data.empty()) return false;
    if (OnRxChar) OnRxChar(this, int(data.size()));
    // Walks a copy, since a handler may add or remove links. The lookup skips a link removed
    // meanwhile, which may no longer exist; one added meanwhile waits for the next arrival.
    auto links = links_;
    for (IComLink* l : links)
        if (std::find(links_.begin(), links_.end(), l) != links_.end()) l->PortData(data);
    return true;
}

// A repeated link is ignored, so it gets each arrival once. The port does not own its links.
void TComPort::AddLink(IComLink* l) {
    if (std::find(links_.begin(), links_.end(), l) == links_.end()) links_.push_back(l);
}

void TComPort::RemoveLink(IComLink* l) { std::erase(links_, l); }

void TComPort::Notify(bool connected) {
    auto links = links_;
    for (IComLink* l : links)
        if (std::find(links_.begin(), links_.end(), l) != links_.end()) l->PortConnection(connected);
}

// ---- TComDataPacket -------------------------------------------------------------

TComDataPacket::TComDataPacket(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {}

TComDataPacket::~TComDataPacket() {
    if (port_) port_->RemoveLink(this);
}

void TComDataPacket::BeforeDestruction() {
    SetComPort(nullptr);
    vcl::TComponent::BeforeDestruction();
}

void TComDataPacket::SetComPort(TComPort* p) {
    if (port_ == p) return;
    if (port_) port_->RemoveLink(this);
    port_ = p;
    // Half a packet from the old port must not be joined to the first bytes of the new one.
    buffer_.clear();
    if (port_) port_->AddLink(this);
}

size_t TComDataPacket::Find(const std::string& what, size_t from) const {
    if (!CaseInsensitive) return buffer_.find(what, from);
    // Only copies are upper-cased, so packets keep the letter case they arrived in.
    return rtl::UpperCase(buffer_).find(rtl::UpperCase(what), from);
}

// Keeps an unfinished packet in buffer_ between arrivals, so a packet may be split over several
// reads and one read may hold several packets.
void TComDataPacket::PortData(const std::string& data) {
    if (StartString.empty() && StopString.empty() && Size <= 0) {
        if (OnPacket) OnPacket(this, data);
        return;
    }
    buffer_ += data;
    std::vector<std::string> packets;
    for (;;) {
        size_t begin = 0;
        if (!StartString.empty()) {
            size_t s = Find(StartString, 0);
            // With the start string "ABC" and "xxAB" in the buffer, 4 - 3 + 1 = 2 characters go
            // and "AB" stays, ready for a "C" in the next arrival.
            if (s == std::string::npos) {
                // Keep only what may still begin a start string.
                if (buffer_.size() >= StartString.size()) buffer_.erase(0, buffer_.size() - StartString.size() + 1);
                break;
            }
            // From here the start string sits at position 0, so begin, its length, is where the
            // content starts.
            buffer_.erase(0, s);
            begin = StartString.size();
        }
        // end is where the content stops, next where the following packet may begin; they differ
        // by the stop string when that is what ended the packet.
        size_t end = std::string::npos, next = 0;
        if (!StopString.empty()) {
            // Whichever limit comes first ends the packet. With Size 4, stop string ";" and no
            // start string, "ABCDE;" is cut to "ABCD" because the stop lies 5 characters in; the
            // next turn finds "E". In "AB;" the stop comes first.
            size_t e = Find(StopString, begin);
            if (Size > 0 && buffer_.size() - begin >= size_t(Size) && (e == std::string::npos || e - begin > size_t(Size)))
                end = begin + size_t(Size), next = end;
            else if (e != std::string::npos)
                end = e, next = e + StopString.size();
        } else if (Size > 0 && buffer_.size() - begin >= size_t(Size)) {
            end = begin + size_t(Size), next = end;
        }
        // The packet is incomplete: what has arrived stays in the buffer for the next call.
        if (end == std::string::npos) break;
        // With "<" and ">" as the two strings, "<12>" is handed on whole here, or as "12" below.
        if (IncludeStrings) packets.push_back(buffer_.substr(0, next));
        else packets.push_back(buffer_.substr(begin, end - begin));
        buffer_.erase(0, next);
    }
    // A reader that never sends a stop string must not grow the buffer forever.
    if (buffer_.size() > 65536) buffer_.clear();
    // Handlers run only after the buffer has moved past every complete packet, so one that throws,
    // or calls ResetBuffer, does not cause a packet to be cut twice.
    for (const std::string& p : packets)
        if (OnPacket) OnPacket(this, p);
}

// ---- TComLed ------------------------------------------------------------------

TComLed::TComLed(vcl::TComponent* AOwner) : vcl::TShape(AOwner) {
    Shape = vcl::stCircle;
    PenColor = vcl::clGray;
    Width = 16;
    Height = 16;
    // Painted directly because SetState would return at once: state_ already starts as lsOff.
    Paint();
}

TComLed::~TComLed() {
    if (port_) port_->RemoveLink(this);
}

// Detaches without SetComPort(nullptr), which could change the state and call OnChange during
// destruction.
void TComLed::BeforeDestruction() {
    if (port_) port_->RemoveLink(this);
    port_ = nullptr;
    vcl::TShape::BeforeDestruction();
}

void TComLed::SetComPort(TComPort* p) {
    if (port_ == p) return;
    if (port_) port_->RemoveLink(this);
    port_ = p;
    if (port_) port_->AddLink(this);
    // The port announces only changes, so a light attached to an already open port must read the
    // state itself.
    SetState(port_ && port_->Connected() && LedSignal == lsConn ? lsOn : lsOff);
}

void TComLed::SetKind(TLedKind k) {
    kind_ = k;
    // The state has not changed, so OnChange stays silent; an unlit lamp remains grey and shows
    // its new colour once lit.
    Paint();
}

void TComLed::PortConnection(bool connected) {
    if (LedSignal == lsConn) SetState(connected ? lsOn : lsOff);
}

// Does not call RemoveLink: the port has already emptied its list and is being destroyed.
void TComLed::PortFreed() {
    port_ = nullptr;
    SetState(lsOff);
}

void TComLed::SetState(TLedState s) {
    // Repeated notices stop here, so OnChange fires only on a real change.
    if (s == state_) return;
    state_ = s;
    Paint();
    if (OnChange) OnChange(this, s);
}

// Lit in its colour; off, grey as an unlit lamp.
void TComLed::Paint() {
    if (state_ == lsOff) {
        BrushColor = vcl::clGray;
        return;
    }
    switch (kind_) {
        case lkGreenLight: BrushColor = vcl::clLime; break;
        case lkRedLight: BrushColor = vcl::clRed; break;
        case lkYellowLight: BrushColor = vcl::clYellow; break;
        case lkBlueLight: BrushColor = vcl::clBlue; break;
    }
}

}  // namespace cport
