/*
 * Runs the serial port component, its packet splitter, its status light and its setup dialog
 * against a pseudo-terminal instead of hardware. The fixture redirects the settings to a temporary
 * directory, stores the slave's path there under COM2 and creates an unopened port with that name.
 * Tests set properties, open the port, send bytes from the master side and then pump the message
 * loop, which is when received data and a lost line are noticed. TearDown undoes all of this,
 * including for a test that has closed the master itself.
 */
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "VclFixture.h"
#include "cport/CPort.h"
#include "cport/CPortSetup.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"

namespace {

// A pseudo-terminal pair stands for the reader's cable: the test writes on
// the master side what the device would send; the port opens the slave,
// reached as COM2 through the workstation's settings.
class SerialPort : public VclTest {
protected:
    void SetUp() override {
        // The process id keeps test runs going on side by side apart; leftovers under the same
        // name are removed next.
        home = rtl::GetTempDir() + "cport_" + std::to_string(::getpid());
        std::filesystem::remove_all(home);
        rtl::ForceDirectories(home);
        ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        char name[128] = {0};
        // The test keeps its own descriptor of the slave: it reads the line settings through it,
        // and the pair stays usable while the port is closed and reopened.
        ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        slaveName = name;
        // The environment variable must be set by now, so that this key is written under the
        // temporary home and not into the user's own settings.
        rtl::TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Faturamento\\PortasSeriais", true));
        reg.WriteString("COM2", slaveName);
        port = new cport::TComPort(nullptr);
        port->Port = "COM2";
    }
    void TearDown() override {
        port->Free();
        // A test that pulls the cable closes the master and stores -1, and the descriptor must not
        // be closed a second time.
        if (master >= 0) ::close(master);
        ::close(slave);
        ::unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(home);
        VclTest::TearDown();
    }
    // A partial write counts as a failure. ASSERT_EQ leaves only this helper, so the calling test
    // goes on after it.
    void Send(const std::string& s) { ASSERT_EQ(::write(master, s.data(), s.size()), ssize_t(s.size())); }
    // Lets the message loop read what arrived.
    void Pump() {
        ::usleep(20000);
        // Packet handlers run from here and not from Send, so results may be checked only after a
        // Pump.
        vcl::Application->ProcessMessages();
    }
    std::string home, slaveName;
    int master = -1, slave = -1;
    cport::TComPort* port = nullptr;
};

TEST_F(SerialPort, NamesOutsideTheRuleAreRefusedAndNothingOpens) {
    rtl::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Faturamento\\PortasSeriais", true));
    // The name COM3 is well formed, so its refusal below has to come from the path stored for it.
    reg.WriteString("COM3", "/etc/passwd");
    for (const char* nome : {"LPT1", "COM0", "COMX", "/etc/passwd", "/dev/../etc/passwd", "COM3", "ttyS0", ""}) {
        port->Port = nome;
        EXPECT_THROW(port->Open(), cport::EComPort) << nome;
        EXPECT_FALSE(port->Connected()) << nome;
    }
    port->Port = "/dev/null";  // a character device, but no serial line
    EXPECT_THROW(port->Open(), cport::EComPort);
    EXPECT_EQ(cport::DevicePath("COM2"), std::filesystem::canonical(slaveName).string());
    // rfind with position 0 tests for a prefix: the result is 0 only if the path begins with
    // "/dev/".
    EXPECT_EQ(cport::DevicePath("/dev/ttyS0").rfind("/dev/", 0), 0u);
}

TEST_F(SerialPort, OpensWithTheReadersSettings) {
    port->BaudRate = cport::br2400;
    port->DataBits = cport::dbSeven;
    port->Parity.Bits = cport::prEven;
    port->StopBits = cport::sbTwoStopBits;
    port->FlowControl.SetFlowControl(cport::fcNone);
    port->Open();
    ASSERT_TRUE(port->Connected());
    termios t {};
    // Terminal settings belong to the device, not to a descriptor, so the test's slave shows what
    // the port has set.
    ASSERT_EQ(::tcgetattr(slave, &t), 0);
    // (A pseudo-terminal keeps eight data bits without parity whatever it
    // is told; speed and stop bits it keeps.)
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B2400));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    // Writing goes out on the line.
    EXPECT_EQ(port->WriteStr("ok"), 2);
    // Room for more than the two bytes expected, so that anything added on the way out would show
    // in the count.
    char buf[4] = {0};
    ::usleep(20000);
    EXPECT_EQ(::read(master, buf, sizeof buf), 2);
    EXPECT_EQ(std::string(buf, 2), "ok");
}

TEST_F(SerialPort, PacketsFramedByStartAndStopStrings) {
    cport::TComDataPacket cheque(nullptr), linhas(nullptr);
    std::vector<std::string> pacotes, lidas;
    cheque.SetComPort(port);
    // A hex escape swallows every hex digit after it. In these strings another kind of character,
    // or the end, follows each one; a digit or a letter from a to f would need a split literal.
    cheque.StartString = std::string("\x02") + "<";
    cheque.StopString = std::string(":") + "\x03";
    cheque.OnPacket = [&](vcl::TObject*, const std::string& s) { pacotes.push_back(s); };
    linhas.SetComPort(port);
    // Without a start string a packet begins with the first byte received, so this one also
    // collects what cheque skips or takes.
    linhas.StopString = "\r\n";
    linhas.OnPacket = [&](vcl::TObject*, const std::string& s) { lidas.push_back(s); };
    port->Open();
    Send("ruido\x02<23710001:\x03\x02<1234");
    Pump();
    // "ruido" precedes the start string and is dropped, and the frame itself is not delivered. The
    // open "1234" waits, and the next Send completes it to "12345".
    EXPECT_EQ(pacotes, (std::vector<std::string>{"23710001"}));
    Send("5:\x03 mais\r\n");
    Pump();
    EXPECT_EQ(pacotes, (std::vector<std::string>{"23710001", "12345"}));
    ASSERT_EQ(lidas.size(), 1u);
    // The first line holds everything since the start, control bytes included, so only its last
    // five characters are compared.
    EXPECT_EQ(lidas[0].substr(lidas[0].size() - 5), " mais");
    Send("34191.0902\r\n");
    Pump();
    ASSERT_EQ(lidas.size(), 2u);
    EXPECT_EQ(lidas[1], "34191.0902");
}

TEST_F(SerialPort, TheLightFollowsTheConnection) {
    auto* form = vcl::CreateForm<vcl::TForm>(nullptr);
    auto* led = new cport::TComLed(form);
    led->SetParent(form);
    std::vector<cport::TLedState> mudancas;
    led->OnChange = [&](vcl::TObject*, cport::TLedState s) { mudancas.push_back(s); };
    led->SetComPort(port);
    // Linking to a closed port reports no change, which is why the list checked at the end begins
    // with lsOn.
    EXPECT_EQ(led->State(), cport::lsOff);
    port->Open();
    EXPECT_EQ(led->State(), cport::lsOn);
    EXPECT_EQ(led->BrushColor, vcl::clLime);
    // A quiet line is no device gone: the light stays on between readings.
    Pump();
    Pump();
    EXPECT_TRUE(port->Connected());
    EXPECT_EQ(led->State(), cport::lsOn);
    port->Close();
    port->Open();
    // The device going away (its cable pulled) closes the port.
    ::close(master);
    // Closing the only master descriptor hangs up the slave. The -1 keeps TearDown from closing a
    // number that may by then belong to something else.
    master = -1;
    Pump();
    EXPECT_FALSE(port->Connected());
    // The four entries are the first Open, the Close, the second Open and the hang-up; the quiet
    // pumps in between add none.
    EXPECT_EQ(mudancas, (std::vector<cport::TLedState>{cport::lsOn, cport::lsOff, cport::lsOn, cport::lsOff}));
    EXPECT_EQ(led->BrushColor, vcl::clGray);
    form->Free();
}

TEST_F(SerialPort, SetupDialogChangesTheSettings) {
    // Registered beforehand, because ShowSetupDialog returns only after the dialog has closed; the
    // lambda acts while it is open.
    ui.OnModal<cport::TComSetupDialog>("TComSetupDialog", [&](cport::TComSetupDialog& d) {
        EXPECT_EQ(d.cbPorta->Text(), "COM2");
        EXPECT_EQ(d.cbVelocidade->Text(), "9600");
        ui.Select(d.cbVelocidade, "14400");
        ui.Select(d.cbParidade, "Ímpar");
        ui.Select(d.cbControleFluxo, "Hardware");
        ui.Click(d.btOk);
    });
    EXPECT_TRUE(port->ShowSetupDialog());
    EXPECT_EQ(port->BaudRate, cport::br14400);
    EXPECT_EQ(port->Parity.Bits, cport::prOdd);
    EXPECT_TRUE(port->FlowControl.OutCTSFlow);
    port->Open();  // a speed without a POSIX constant
    EXPECT_TRUE(port->Connected());

    ui.OnModal<cport::TComSetupDialog>("TComSetupDialog", [&](cport::TComSetupDialog& d) {
        ui.Select(d.cbParidade, "Nenhum");
        ui.Click(d.btCancelar);
    });
    EXPECT_FALSE(port->ShowSetupDialog());
    // The dialog was set to "Nenhum" but cancelled, so the port keeps the odd parity confirmed in
    // the first round.
    EXPECT_EQ(port->Parity.Bits, cport::prOdd);
}

}  // namespace
