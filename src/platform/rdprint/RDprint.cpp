#include "rdprint/RDprint.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "misc/Spool.h"
#include "rdprint/RDprintForms.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

namespace rdprint {

TRDprint::TRDprint(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {}

bool TRDprint::Abrir() {
    if (job_) {
        vcl::MessageDlg("Já existe um relatório aberto. Feche-o antes de abrir outro.", vcl::mtError,
                        vcl::TMsgDlgButtons{vcl::mbOK});
        return false;
    }
    TJob job;
    job.Acentuacao = Acentuacao;
    job.Paginas.emplace_back();
    job_ = std::move(job);
    marca_.reset();
    Sincroniza();
    fromPage_ = toPage_ = 0;
    return true;
}

void TRDprint::Sincroniza() const {
    if (!job_) return;
    job_->Linhas = TamanhoQteLinhas;
    job_->Colunas = TamanhoQteColunas;
    job_->LPP = TamanhoQteLPP;
    job_->Pitch = FonteTamanhoPadrao;
    // The model may be chosen in the set-up dialog after the job opened.
    job_->Modelo = Codigos();
}

std::optional<TModeloPersonalizado> TRDprint::Codigos() const {
    if (Impressora == Personalizado) return ModeloPersonalizado;
    return std::nullopt;
}

bool TRDprint::Setup() {
    if (EscolheImpressora()) return true;
    job_.reset();
    if (OnCancel) OnCancel(this);
    return false;
}

bool TRDprint::EscolheImpressora() {
    std::unique_ptr<TRDprintSetup, void (*)(TRDprintSetup*)> dlg(vcl::CreateForm<TRDprintSetup>(nullptr),
                                                                 [](TRDprintSetup* f) { f->Free(); });
    if (!CaptionSetup.empty()) dlg->SetCaption(CaptionSetup);
    dlg->cbImpressora->Items.Add(PortaComunicacao);
    for (const std::string& p : Impressoras)
        if (p != PortaComunicacao) dlg->cbImpressora->Items.Add(p);
    dlg->cbImpressora->SetText(PortaComunicacao);
    dlg->cbModelo->SetItemIndex(Impressora);
    dlg->edCopias->SetText(rtl::IntToStr(Copias));
    dlg->ckIntercalar->SetChecked(Intercalar);
    dlg->ckPreview->SetChecked(OpcoesPreview.Preview);
    if (dlg->ShowModal() != vcl::mrOk) return false;
    std::string porta = rtl::Trim(dlg->cbImpressora->Text());
    if (!porta.empty()) PortaComunicacao = porta;
    if (int m = dlg->cbModelo->ItemIndex(); m >= Epson && m <= Personalizado) Impressora = TModeloImpressora(m);
    Copias = std::max(1, rtl::StrToIntDef(rtl::Trim(dlg->edCopias->Text()), 1));
    Intercalar = dlg->ckIntercalar->Checked();
    fromPage_ = std::max(0, rtl::StrToIntDef(rtl::Trim(dlg->edPaginaInicial->Text()), 0));
    toPage_ = std::max(0, rtl::StrToIntDef(rtl::Trim(dlg->edPaginaFinal->Text()), 0));
    OpcoesPreview.Preview = dlg->ckPreview->Checked();
    return true;
}

void TRDprint::Escreve(int linha, int coluna, const std::string& texto, TFonte fonte) {
    if (!job_) return;  // no job, or its set-up was cancelled
    Sincroniza();
    // Callers write headers at line 0 or column 0: that is the first cell.
    auto& textos = job_->Paginas.back().Textos;
    // A carriage return and line feed inside the text move on to column 1
    // of the next line, as the printer does with the bytes it is sent.
    size_t inicio = 0, fim = texto.find("\r\n");
    if (fim == std::string::npos) {
        textos.push_back({std::max(linha, 1), std::max(coluna, 1), texto, fonte, TamanhoQteLPP});
        return;
    }
    for (int l = linha, c = coluna;; ++l, c = 1, fim = texto.find("\r\n", inicio)) {
        const std::string parte = texto.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        if (!parte.empty()) textos.push_back({std::max(l, 1), std::max(c, 1), parte, fonte, TamanhoQteLPP});
        if (fim == std::string::npos) break;
        inicio = fim + 2;
    }
}

void TRDprint::Imp(int Linha, int Coluna, const std::string& texto, vcl::TColor) {
    Escreve(Linha, Coluna, texto, {});
}

void TRDprint::ImpF(int Linha, int Coluna, const std::string& texto, TFonte Fonte, vcl::TColor) {
    Escreve(Linha, Coluna, texto, Fonte);
}

void TRDprint::ImpD(int Linha, int Coluna, const std::string& texto, TFonte Fonte, vcl::TColor) {
    Escreve(Linha, Coluna - rtl::Length(texto) + 1, texto, Fonte);
}

void TRDprint::ImpC(int Linha, int Coluna, const std::string& texto, TFonte Fonte, vcl::TColor) {
    Escreve(Linha, Coluna - rtl::Length(texto) / 2, texto, Fonte);
}

void TRDprint::ImpVal(int Linha, int Coluna, const std::string& mascara, double Valor, TFonte Fonte,
                      vcl::TColor Cor) {
    ImpD(Linha, Coluna, rtl::FormatFloat(mascara, Valor), Fonte, Cor);
}

void TRDprint::Novapagina() {
    Sincroniza();
    if (job_) job_->Paginas.emplace_back();
}

void TRDprint::Descarta() { job_.reset(); }

void TRDprint::MarcaConcluido() {
    if (job_) marca_ = Marca{job_->Paginas.size(), job_->Paginas.back().Textos.size()};
}

void TRDprint::DescartaAposMarca() {
    if (!job_) return;
    if (!marca_) {
        job_.reset();
        return;
    }
    job_->Paginas.resize(marca_->Paginas);
    auto& textos = job_->Paginas.back().Textos;
    textos.erase(textos.begin() + std::ptrdiff_t(marca_->Textos), textos.end());
}

const TJob* TRDprint::Job() const {
    Sincroniza();
    if (job_) return &*job_;
    return ultimo_ ? &*ultimo_ : nullptr;
}

bool TRDprint::Fechar() {
    if (!job_) return false;
    Sincroniza();
    ultimo_ = std::move(job_);
    job_.reset();
    // Abrir's first page is only a place to write: a job that got no text
    // (a run with nothing to print) is empty, not one blank page.
    if (std::all_of(ultimo_->Paginas.begin(), ultimo_->Paginas.end(),
                    [](const TPagina& p) { return p.Textos.empty(); }))
        ultimo_->Paginas.clear();
    if (OpcoesPreview.Preview) {
        std::unique_ptr<TRDprintPreview, void (*)(TRDprintPreview*)> prev(
            vcl::CreateForm<TRDprintPreview>(nullptr, *this, *ultimo_), [](TRDprintPreview* f) { f->Free(); });
        prev->ShowModal();
    } else {
        Imprimir(*ultimo_, fromPage_, toPage_);
    }
    return true;
}

void TRDprint::Imprimir(const TJob& job, int fromPage, int toPage) const {
    if (job.Paginas.empty()) return;
    TJob emUso = job;
    emUso.Modelo = Codigos();
    const int first = fromPage > 0 ? fromPage : 1;
    const int last = toPage > 0 ? std::min(toPage, int(job.Paginas.size())) : int(job.Paginas.size());
    if (Copias > 1 && !Intercalar && last > first) {
        EnviaParaPorta(PortaComunicacao, emUso.EscP(fromPage, toPage, Copias), 1);
        return;
    }
    EnviaParaPorta(PortaComunicacao, emUso.EscP(fromPage, toPage), Copias);
}

namespace {

// "LPT1" (and "PRN", its other name) is the first parallel port, "COM1" the
// first serial port; the setting FAT_PORTA_<port> (FAT_PORTA_LPT1=/dev/usb/lp0)
// names another device or a file behind a port.
std::string CaminhoDaPorta(const std::string& porta) {
    std::string p = rtl::UpperCase(rtl::Trim(porta));
    if (p.ends_with(":")) p.pop_back();
    if (p == "PRN") p = "LPT1";
    // The workstation may put another device (or a file) behind a port name.
    if (const char* d = std::getenv(("FAT_PORTA_" + p).c_str()); d && *d) return d;
    auto numero = [&](size_t from) { return rtl::StrToIntDef(p.substr(from), 0); };
    if (p.size() > 3 && p.starts_with("LPT") && numero(3) > 0) return "/dev/lp" + rtl::IntToStr(numero(3) - 1);
    if (p.size() > 3 && p.starts_with("COM") && numero(3) > 0) return "/dev/ttyS" + rtl::IntToStr(numero(3) - 1);
    if (porta.find('/') != std::string::npos) return porta;
    return "";
}

void EscreveArquivo(const std::string& caminho, const std::string& bytes) {
    int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) throw rtl::EFCreateError("Não foi possível abrir a porta " + caminho + ": " + rtl::ErroDoSistema(errno));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            throw rtl::EInOutError("Falha ao escrever na porta " + caminho + ": " + rtl::ErroDoSistema(e));
        }
        done += size_t(n);
    }
    // A device or a network file may report at the close what it could not take.
    if (::close(fd) != 0)
        throw rtl::EInOutError("Falha ao escrever na porta " + caminho + ": " + rtl::ErroDoSistema(errno));
}

void EnviaParaFila(const std::string& fila, const std::string& bytes, int copias) {
    misc::SpoolTempFile(fila, copias, true, [&](const std::string& arquivo) { EscreveArquivo(arquivo, bytes); });
}

}  // namespace

void EnviaParaPorta(const std::string& porta, const std::string& bytes, int copias) {
    copias = std::max(copias, 1);
    std::string caminho = CaminhoDaPorta(porta);
    if (caminho.empty()) {
        EnviaParaFila(rtl::Trim(porta), bytes, copias);
        return;
    }
    std::string tudo;
    for (int i = 0; i < copias; ++i) tudo += bytes;
    EscreveArquivo(caminho, tudo);
}

}  // namespace rdprint
