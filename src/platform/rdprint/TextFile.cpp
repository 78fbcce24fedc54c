#include "rdprint/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

#include "rdprint/RDprint.h"
#include "rdprint/RDprintForms.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"

namespace rdprint {

namespace {

// The run time's error for writing to a file that is not open.
[[noreturn]] void ArquivoNaoAberto() { throw rtl::EInOutError("I/O error 103"); }

std::string CaminhoNativo(std::string_view nome) {
    std::string p(nome);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

}  // namespace

TextFile::~TextFile() {
    try {
        Close();
    } catch (...) {
    }
}

std::string TextFile::PortaDoDispositivo(std::string_view nome) {
    std::string n = rtl::UpperCase(rtl::Trim(std::string(nome)));
    if (n.ends_with(":")) n.pop_back();
    if (n == "PRN") return "LPT1";
    if (n.size() == 4 && (n.starts_with("LPT") || n.starts_with("COM")) && n[3] >= '1' && n[3] <= '9') return n;
    return "";
}

void TextFile::Assign(std::string_view nome) {
    if (aberto_) throw rtl::EInOutError("I/O error 102");
    nome_ = std::string(nome);
}

void TextFile::Abre(const char* modo) {
    Close();
    if (nome_.empty()) throw rtl::EInOutError("I/O error 102");
    std::string porta = PortaDoDispositivo(nome_);
    if (!porta.empty()) {
        porta_ = porta;
        buffer_.clear();
        aberto_ = true;
        return;
    }
    std::string caminho = CaminhoNativo(nome_);
    arquivo_ = std::fopen(caminho.c_str(), modo);
    if (!arquivo_)
        throw rtl::EInOutError("Não foi possível abrir o arquivo " + nome_ + ": " + rtl::ErroDoSistema(errno));
    aberto_ = true;
}

void TextFile::Rewrite() { Abre("wb"); }

void TextFile::Append() { Abre("ab"); }

void TextFile::Write(std::string_view texto) {
    if (!aberto_) ArquivoNaoAberto();
    std::string bytes = rtl::ToAnsi(texto);
    if (!porta_.empty()) {
        buffer_ += bytes;
        return;
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), arquivo_) != bytes.size())
        throw rtl::EInOutError("Falha ao escrever no arquivo " + nome_ + ": " + rtl::ErroDoSistema(errno));
}

void TextFile::Writeln(std::string_view texto) {
    Write(texto);
    Write("\r\n");
}

void TextFile::Close() {
    if (!aberto_) return;
    aberto_ = false;
    if (!porta_.empty()) {
        std::string porta = std::move(porta_), bytes = std::move(buffer_);
        porta_.clear();
        buffer_.clear();
        EnviaParaPorta(porta, bytes, 1);
        return;
    }
    std::FILE* f = arquivo_;
    arquivo_ = nullptr;
    if (std::fclose(f) != 0)
        throw rtl::EInOutError("Falha ao gravar o arquivo " + nome_ + ": " + rtl::ErroDoSistema(errno));
}

long long TextFile::Tamanho() {
    if (!aberto_) ArquivoNaoAberto();
    if (!porta_.empty()) return static_cast<long long>(buffer_.size());
    if (std::fflush(arquivo_) != 0 || std::fseek(arquivo_, 0, SEEK_END) != 0)
        throw rtl::EInOutError("Falha ao escrever no arquivo " + nome_ + ": " + rtl::ErroDoSistema(errno));
    return std::ftell(arquivo_);
}

void TextFile::Corta(long long tamanho) {
    if (!aberto_) ArquivoNaoAberto();
    if (!porta_.empty()) {
        buffer_.resize(std::min<size_t>(buffer_.size(), static_cast<size_t>(tamanho)));
        return;
    }
    if (std::fflush(arquivo_) != 0 || ::ftruncate(fileno(arquivo_), tamanho) != 0 ||
        std::fseek(arquivo_, 0, SEEK_END) != 0)
        throw rtl::EInOutError("Falha ao escrever no arquivo " + nome_ + ": " + rtl::ErroDoSistema(errno));
}

void AssignFile(TextFile& F, std::string_view nome) { F.Assign(nome); }
void Rewrite(TextFile& F) { F.Rewrite(); }
void Append(TextFile& F) { F.Append(); }
void Write(TextFile& F, std::string_view texto) { F.Write(texto); }
void Writeln(TextFile& F, std::string_view texto) { F.Writeln(texto); }
void CloseFile(TextFile& F) { F.Close(); }

namespace {

// Parameter bytes after ESC and its command letter in the ESC/P set the
// layouts use; commands not listed take none.
int ParametrosEscP(unsigned char comando, unsigned char seguinte) {
    switch (comando) {
        case '$': case '\\': return 2;
        case 'C': return seguinte == 0 ? 2 : 1;
        case 'W': case '-': case 'x': case 'l': case 'Q': case 'J': case '3': case 'A': case 'S':
        case 'w': case 'r': case 'k': case 'p': case 't': case 'U': case 'a': case '!': case '+':
        case 'N': case 'R': case 'j': case 'q': return 1;
        default: return 0;
    }
}

}  // namespace

TJob JobDoTexto(std::string_view bytes, int linhas, int colunas) {
    TJob job;
    job.Linhas = std::max(linhas, 1);
    job.Colunas = std::max(colunas, 1);
    job.Paginas.emplace_back();
    int linha = 1, coluna = 1;
    std::string trecho;  // printable bytes from (linha, inicio)
    int inicio = 1;
    auto fechaTrecho = [&] {
        if (!trecho.empty())
            job.Paginas.back().Textos.push_back({linha, inicio, rtl::FromAnsi(trecho), {}});
        trecho.clear();
        inicio = coluna;
    };
    auto novaPagina = [&] {
        job.Paginas.emplace_back();
        linha = 1;
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0x1b) {
            fechaTrecho();
            if (i + 1 < bytes.size()) {
                unsigned char cmd = static_cast<unsigned char>(bytes[i + 1]);
                unsigned char seg = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
                i += 1 + size_t(ParametrosEscP(cmd, seg));
            }
            continue;
        }
        if (c < 0x20 || c == 0x7f) {
            fechaTrecho();
            if (c == '\r') {
                coluna = 1;
            } else if (c == '\n') {
                coluna = 1;
                if (++linha > job.Linhas) novaPagina();
            } else if (c == '\f') {
                coluna = 1;
                novaPagina();
            }
            inicio = coluna;
            continue;
        }
        if (trecho.empty()) inicio = coluna;
        trecho += char(c);
        ++coluna;
    }
    fechaTrecho();
    // The form feed that ends the last page starts no page of its own.
    if (job.Paginas.size() > 1 && job.Paginas.back().Textos.empty()) job.Paginas.pop_back();
    return job;
}

void ImprimeArquivoTexto(const std::string& arquivo, const std::string& porta, int copias) {
    EnviaParaPorta(porta, rtl::ReadFileText(CaminhoNativo(arquivo)), copias);
}

void VisualizaArquivoTexto(TRDprint& impressora, const std::string& arquivo) {
    std::string bytes = rtl::ReadFileText(CaminhoNativo(arquivo));
    TJob job = JobDoTexto(bytes, impressora.TamanhoQteLinhas, impressora.TamanhoQteColunas);
    std::unique_ptr<TRDprintPreview, void (*)(TRDprintPreview*)> prev(
        vcl::CreateForm<TRDprintPreview>(nullptr, impressora, job,
                                         [&impressora, &bytes] {
                                             EnviaParaPorta(impressora.PortaComunicacao, bytes, impressora.Copias);
                                         }),
        [](TRDprintPreview* f) { f->Free(); });
    prev->ShowModal();
}

}  // namespace rdprint
