// Files outside the database: opening and printing through the desktop,
// merging PDFs, loading libraries, downloading an address to a file.
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "foundation/U_KORVA.h"
#include "foundation/detail/JuntaPdfs.h"
#include "foundation/detail/Programas.h"
#include "net/Http.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "vcl/Dialogs.h"

extern char** environ;

namespace foundation_detail {

namespace {

bool IniciaProgramaPadrao(const std::vector<std::string>& argumentos) {
    if (argumentos.empty()) return false;
    std::vector<char*> argv;
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The program may outlive this library (the host unloads it while a
    // viewer is still open), so nothing of ours may wait on it: a short-lived
    // child starts it and ends at once, the program goes to init, and the
    // child is reaped here. The child tells through the pipe whether the
    // program started.
    int canal[2];
    if (::pipe2(canal, O_CLOEXEC) != 0) return false;
    const pid_t intermediario = ::fork();
    if (intermediario < 0) {
        ::close(canal[0]);
        ::close(canal[1]);
        return false;
    }
    if (intermediario == 0) {
        ::close(canal[0]);
        pid_t pid = 0;
        const int r = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
        const ssize_t escrito = ::write(canal[1], &r, sizeof r);
        ::_exit(escrito == ssize_t(sizeof r) ? 0 : 1);
    }
    ::close(canal[1]);
    int resultado = -1;
    ssize_t lido;
    do lido = ::read(canal[0], &resultado, sizeof resultado);
    while (lido < 0 && errno == EINTR);
    ::close(canal[0]);
    int status = 0;
    while (::waitpid(intermediario, &status, 0) < 0 && errno == EINTR) {
    }
    return lido == ssize_t(sizeof resultado) && resultado == 0;
}

}  // namespace

TIniciaPrograma& IniciaPrograma() {
    static TIniciaPrograma inicia = IniciaProgramaPadrao;
    return inicia;
}

}  // namespace foundation_detail

namespace U_KORVA {

namespace {

// An absolute path, so that a name beginning with "-" never reads as an option.
std::string CaminhoAbsoluto(std::string_view Arquivo) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(std::string(Arquivo)), ec);
    return ec ? std::string(Arquivo) : p.string();
}

bool EntregaArquivo(std::string_view Arquivo, std::vector<std::string> programa) {
    if (Arquivo.empty() || !rtl::FileExists(Arquivo)) return false;
    programa.push_back(CaminhoAbsoluto(Arquivo));
    // A spooler or opener that cannot be started has handed nothing on.
    return foundation_detail::IniciaPrograma()(programa);
}

}  // namespace

bool AbreArquivo(std::string_view Arquivo) { return EntregaArquivo(Arquivo, {"xdg-open"}); }

bool AbreEndereco(std::string_view Endereco) {
    // Only web addresses: a text the opener would read as a file or an
    // option never reaches it.
    if (!Endereco.starts_with("http://") && !Endereco.starts_with("https://")) return false;
    return foundation_detail::IniciaPrograma()({"xdg-open", std::string(Endereco)});
}

bool ImprimeArquivo(std::string_view Arquivo) { return EntregaArquivo(Arquivo, {"lp", "--"}); }

std::string MesclaPDFs(const rtl::TStringList& Arquivos, std::string_view NomeArquivo) {
    std::string destino = rtl::PrivateTempDir() + std::string(NomeArquivo);
    std::string parcial = destino + ".parcial";
    try {
        std::vector<std::string> fontes;
        for (int i = 0; i < Arquivos.Count(); ++i) fontes.push_back(Arquivos[i]);
        foundation_detail::JuntaPdfs(fontes, parcial);
    } catch (const std::exception& e) {
        rtl::DeleteFile(parcial);
        throw rtl::Exception(e.what());
    }
    rtl::DeleteFile(destino);
    if (!rtl::RenameFile(parcial, destino)) {
        rtl::DeleteFile(parcial);
        throw rtl::Exception("Não foi possível gravar o arquivo " + destino);
    }
    return destino;
}

bool DLLCarregavel(std::string_view NomeDLL) {
    void* h = dlopen(std::string(NomeDLL).c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!h) return false;
    dlclose(h);
    return true;
}

std::string DiretorioTemporario() { return rtl::GetTempDir(); }

std::string PastaDadosComuns() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return rtl::IncludeTrailingPathDelimiter(xdg);
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return rtl::IncludeTrailingPathDelimiter(std::string(home) + "/.local/share");
    return DiretorioTemporario();
}

void RegistraPDFSplitMerge(bool Mensagem) {
    const std::string pasta = PastaDadosComuns() + "Quivelor" + rtl::PathDelim;
    rtl::ForceDirectories(pasta);
    static const struct {
        const char* Origem;
        const char* Destino;
    } kArquivos[] = {{"PDFSplitMerge.DLL", "PDFSplitMerge.DLL"}, {"pdfkit.dll", "pdfkit.DLL"}};
    for (const auto& a : kArquivos) {
        // An existing copy is never replaced; a failed copy is silent.
        std::error_code ec;
        std::filesystem::copy_file(rtl::ApplicationDir() + a.Origem, pasta + a.Destino,
                                   std::filesystem::copy_options::none, ec);
    }
    // There is no COM registration here: the merge this module runs is its
    // own, so a component library that loads needs nothing more.
    const std::string componente = pasta + "PDFSplitMerge.DLL";
    if (DLLCarregavel(componente) && Mensagem)
        vcl::MessageDlg(SubstituiTexto("DLL %s registrada com sucesso!", "%s", componente), vcl::mtInformation,
                        {vcl::mbOK});
}

// The platform's download keeps the bounds in size and time and writes the
// file only when the whole answer arrived with a 2xx status.
void BaixaArquivoURL(std::string_view Url, std::string_view Arquivo) {
    net::DownloadToFile(std::string(Url), std::string(Arquivo));
}

}  // namespace U_KORVA
