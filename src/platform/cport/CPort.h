#pragma once
// Serial ports in the ComPort component set's roles: the port (TComPort,
// over POSIX termios), its packet framer (TComDataPacket), the connection
// light (TComLed) and the port's set-up dialog.
//
// A port name is opened only when it is "COMn", mapped to a device by the
// workstation's settings (key "Software\\Faturamento\\PortasSeriais", value
// "COMn"; /dev/ttyS<n-1> when none is set), or a path under /dev; either
// way it must be a character device there. Any other name is refused
// before anything is opened.
//
// What the port receives is read while the application processes its
// messages (a polled input source) and handed to OnRxChar and to the
// framers as one user action, so a handler's error reaches the
// application's handler.
#include <functional>
#include <string>
#include <vector>

#include "rtl/Exception.h"
#include "vcl/Classes.h"
#include "vcl/ExtCtrls.h"

namespace cport {

class EComPort : public rtl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EComPort"; }
};

enum TBaudRate { brCustom, br110, br300, br600, br1200, br2400, br4800, br9600, br14400, br19200, br38400,
                 br56000, br57600, br115200 };
enum TDataBits { dbFive, dbSix, dbSeven, dbEight };
enum TStopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
enum TParityBits { prNone, prOdd, prEven, prMark, prSpace };
enum TFlowControl { fcHardware, fcSoftware, fcNone, fcCustom };
enum TDTRFlowControl { dtrDisable, dtrEnable, dtrHandshake };
enum TRTSFlowControl { rtsDisable, rtsEnable, rtsHandshake, rtsToggle };

int BaudRateToInt(TBaudRate b);          // 0 for brCustom
TBaudRate IntToBaudRate(int bps);        // brCustom when it is none of the list

struct TComParity {
    TParityBits Bits = prNone;
};

struct TComFlowControl {
    bool OutCTSFlow = false;
    bool OutDSRFlow = false;
    TDTRFlowControl ControlDTR = dtrDisable;
    TRTSFlowControl ControlRTS = rtsDisable;
    bool XonXoffOut = false;
    bool XonXoffIn = false;
    // The usual combinations: hardware (CTS out, RTS handshake), software
    // (XON/XOFF both ways) or none.
    TFlowControl FlowControl() const;
    void SetFlowControl(TFlowControl f);
};

// The device a port name stands for, under the rule above; EComPort for a
// name outside it.
std::string DevicePath(const std::string& portName);

class TComPort;

// What a port tells its framers and lights.
class IComLink {
public:
    virtual ~IComLink() = default;
    virtual void PortData(const std::string& data) = 0;
    virtual void PortConnection(bool connected) = 0;
    virtual void PortFreed() = 0;
};

class TComPort : public vcl::TComponent {
    VCL_CLASS(TComPort, vcl::TComponent)
public:
    explicit TComPort(vcl::TComponent* AOwner);
    ~TComPort() override;

    std::string Port = "COM1";
    TBaudRate BaudRate = br9600;
    int CustomBaudRate = 9600;  // for brCustom
    TDataBits DataBits = dbEight;
    TStopBits StopBits = sbOneStopBit;
    TComParity Parity;
    TComFlowControl FlowControl;

    bool Connected() const { return fd_ >= 0; }
    void SetConnected(bool on);
    // Opens with the settings above; EComPort when the name is refused or the
    // device cannot be opened or set. Closes first when open.
    void Open();
    void Close();
    // The settings dialog; OK changes the settings (not the connection).
    bool ShowSetupDialog();

    // Sends the bytes; the count written.
    int WriteStr(const std::string& data);
    // Reads what is waiting now and hands it on, as the message loop does;
    // whether it read anything or found the device gone.
    bool ProcessInput();

    std::function<void(vcl::TObject* Sender, int Count)> OnRxChar;
    vcl::TNotifyEvent OnAfterOpen;
    vcl::TNotifyEvent OnAfterClose;

    void AddLink(IComLink* l);
    void RemoveLink(IComLink* l);

protected:
    void BeforeDestruction() override;

private:
    void Apply();
    void Notify(bool connected);
    int fd_ = -1;
    std::string device_;
    std::vector<IComLink*> links_;
};

// Cuts the port's stream into packets: from StartString (when set) to
// StopString (when set), or Size characters (when set); with none of them
// each arrival is a packet. The packet excludes the two strings unless
// IncludeStrings. Text before the start string is dropped.
class TComDataPacket : public vcl::TComponent, public IComLink {
    VCL_CLASS(TComDataPacket, vcl::TComponent)
public:
    explicit TComDataPacket(vcl::TComponent* AOwner);
    ~TComDataPacket() override;
    TComPort* ComPort() const { return port_; }
    void SetComPort(TComPort* p);
    std::string StartString;
    std::string StopString;
    int Size = 0;
    bool IncludeStrings = false;
    bool CaseInsensitive = false;
    std::function<void(vcl::TObject* Sender, const std::string& Str)> OnPacket;
    void ResetBuffer() { buffer_.clear(); }

    void PortData(const std::string& data) override;
    void PortConnection(bool) override {}
    void PortFreed() override { port_ = nullptr; }

protected:
    void BeforeDestruction() override;

private:
    size_t Find(const std::string& what, size_t from) const;
    TComPort* port_ = nullptr;
    std::string buffer_;
};

enum TComLedSignal { lsConn, lsRx, lsTx };
enum TLedKind { lkGreenLight, lkRedLight, lkYellowLight, lkBlueLight };
enum TLedState { lsOff, lsOn };

// A round light lit while its port is connected (lsConn); drawn as a shape.
class TComLed : public vcl::TShape, public IComLink {
    VCL_CLASS(TComLed, vcl::TShape)
public:
    explicit TComLed(vcl::TComponent* AOwner);
    ~TComLed() override;
    TComPort* ComPort() const { return port_; }
    void SetComPort(TComPort* p);
    TComLedSignal LedSignal = lsConn;
    TLedKind Kind() const { return kind_; }
    void SetKind(TLedKind k);
    TLedState State() const { return state_; }
    std::function<void(vcl::TObject* Sender, TLedState AState)> OnChange;

    void PortData(const std::string&) override {}
    void PortConnection(bool connected) override;
    void PortFreed() override;

protected:
    void BeforeDestruction() override;

private:
    void SetState(TLedState s);
    void Paint();
    TComPort* port_ = nullptr;
    TLedKind kind_ = lkGreenLight;
    TLedState state_ = lsOff;
};

}  // namespace cport
