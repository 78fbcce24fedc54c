#include "boundary/ChamadaImpressao.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "boundary/U_Impressao.h"
#include "boundary/U_TelasHost.h"
#include "db/Database.h"
#include "foundation/U_KORVA.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintForms.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"

namespace ChamadaImpressao {

namespace {

// The families of print exports that take (owner, text-printing component),
// and those a room above registers.
enum class Familia { Devolucao, NotaAvulsa, Registrada };

struct Registrada {
    std::string marca;
    TFamilia chama;
    TSelecao seleciona;
};

std::vector<Registrada>& Registradas() {
    static std::vector<Registrada> familias;
    return familias;
}

std::optional<Familia> FamiliaDe(std::string_view exportacao, const Registrada*& registrada) {
    std::string n = rtl::LowerCase(std::string(exportacao));
    std::string semTraco;
    for (char c : n)
        if (c != '_') semTraco += c;
    if (semTraco.find("notadevolucao") != std::string::npos) return Familia::Devolucao;
    // The manual service invoices read the host's own note, item and ISS
    // datasets, which this call cannot build: refused with the families it
    // does not know, never taken by a registered mark.
    if (semTraco.find("notasaidaavulsaservico") != std::string::npos) return std::nullopt;
    if (semTraco.find("notaavulsa") != std::string::npos) return Familia::NotaAvulsa;
    // The longest mark the name holds wins ("imprimeboletos" over "notasaida").
    size_t melhor = 0;
    for (const Registrada& r : Registradas())
        if (r.marca.size() > melhor && semTraco.find(r.marca) != std::string::npos) {
            registrada = &r;
            melhor = r.marca.size();
        }
    if (melhor > 0) return Familia::Registrada;
    return std::nullopt;
}

struct Opcoes {
    std::vector<double> chaves;
    std::optional<double> atual;
    std::optional<double> numero;
    double propriedade = 0;
    bool dialogo = true;
    bool setup = true;
    std::string texto;
};

bool Numero(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* fim = nullptr;
    errno = 0;
    long long n = std::strtoll(s.c_str(), &fim, 10);
    if (*fim || errno || n < 0) return false;
    v = double(n);
    return true;
}

bool LeOpcoes(const std::vector<std::string>& args, Opcoes& o, std::string& erro) {
    for (const std::string& a : args) {
        size_t igual = a.find('=');
        if (igual == std::string::npos) {
            double v = 0;
            if (!Numero(a, v)) {
                erro = "a chave \"" + a + "\" não é um número";
                return false;
            }
            o.chaves.push_back(v);
            continue;
        }
        const std::string nome = a.substr(0, igual), valor = a.substr(igual + 1);
        double v = 0;
        if (nome == "atual" && Numero(valor, v)) {
            o.atual = v;
        } else if (nome == "propriedade" && Numero(valor, v)) {
            o.propriedade = v;
        } else if (nome == "numero" && Numero(valor, v)) {
            o.numero = v;
        } else if ((nome == "dialogo" || nome == "setup") && (valor == "sim" || valor == "nao")) {
            (nome == "dialogo" ? o.dialogo : o.setup) = valor == "sim";
        } else if (nome == "texto" && !valor.empty()) {
            o.texto = valor;
        } else {
            erro = "opção desconhecida " + a + " (atual=ID, propriedade=ID, numero=N, dialogo=nao, setup=nao, texto=FILE)";
            return false;
        }
    }
    return true;
}

// The user of the host's print screens. Headless, the print dialog and the
// printer set-up answer as told and the preview is not shown; with windows
// everything goes to the host's driver. Either way every previewed job is
// kept, for the families that run a job per document.
class UsuarioSemJanelas : public vcl::UiDriver {
public:
    UsuarioSemJanelas(vcl::UiDriver& host, const Opcoes& o, bool janelas) : host_(host), o_(o), janelas_(janelas) {}
    std::vector<rdprint::TJob> Previas;
    vcl::TModalResult MessageDialog(const vcl::MessageRequest& req) override { return host_.MessageDialog(req); }
    bool InputQuery(vcl::InputRequest& req) override { return host_.InputQuery(req); }
    bool FileDialog(vcl::FileRequest& req) override { return host_.FileDialog(req); }
    bool SelectDirectory(const std::string& c, const std::string& r, std::string& d) override {
        return host_.SelectDirectory(c, r, d);
    }
    bool PrintDialog(vcl::PrintRequest& req) override { return janelas_ ? host_.PrintDialog(req) : o_.dialogo; }
    void RunModal(vcl::TCustomForm& form) override {
        if (auto* p = dynamic_cast<rdprint::TRDprintPreview*>(&form)) Previas.push_back(p->Job());
        if (janelas_)
            host_.RunModal(form);
        else if (dynamic_cast<rdprint::TRDprintSetup*>(&form))
            form.SetModalResult(o_.setup ? vcl::mrOk : vcl::mrCancel);
        else if (dynamic_cast<rdprint::TRDprintPreview*>(&form))
            form.SetModalResult(vcl::mrCancel);
        else
            host_.RunModal(form);
    }
    std::string ClipboardText() override { return host_.ClipboardText(); }
    void SetClipboardText(const std::string& t) override { host_.SetClipboardText(t); }
    void FormShown(vcl::TCustomForm& f) override { host_.FormShown(f); }
    void FormHidden(vcl::TCustomForm& f) override { host_.FormHidden(f); }
    void FormDestroyed(vcl::TCustomForm& f) override { host_.FormDestroyed(f); }
    void CursorChanged(vcl::TCursor c) override { host_.CursorChanged(c); }
    void ProcessEvents() override { host_.ProcessEvents(); }
    bool NativeKey(vcl::TWinControl& c, vcl::Word k, vcl::TShiftState s, char32_t ch) override {
        return host_.NativeKey(c, k, s, ch);
    }
    void ShowPopupMenu(vcl::TPopupMenu& m, int x, int y) override { host_.ShowPopupMenu(m, x, y); }

private:
    vcl::UiDriver& host_;
    const Opcoes& o_;
    bool janelas_;
};

// Puts the keys under key 0 in one committed transaction.
void GravaChaves(const std::vector<double>& chaves) {
    db::TDatabase* banco = db::TDatabase::Find("Data_Base");
    banco->StartTransaction();
    try {
        U_KORVA::LimpaClausulaIn(0);
        for (double c : chaves) U_KORVA::InsereClausulaIn(0, rtl::Variant(c));
        banco->Commit();
    } catch (...) {
        banco->Rollback();
        throw;
    }
}

void EscrevePaginas(const rdprint::TJob& job, std::ostream& out) {
    for (size_t i = 0; i < job.Paginas.size(); ++i) {
        if (i) out << '\f';
        out << job.Texto(int(i), true) << '\n';
    }
}

}  // namespace

void RegistraFamilia(std::string_view Marca, TFamilia Chama, TSelecao Seleciona) {
    Registradas().push_back({std::string(Marca), Chama, Seleciona});
}

int Chama(std::string_view Exportacao, const std::vector<std::string>& Args, bool Janelas, std::ostream& Saida,
          std::string& Erro) {
    U_Impressao::TRotinaExportada rotina = nullptr;
    try {
        rotina = U_Impressao::LocalizaExportacao(Exportacao);
    } catch (const ErroCarregandoDll&) {
        Erro = "exportação desconhecida " + std::string(Exportacao);
        return 2;
    }
    const Registrada* registrada = nullptr;
    const std::optional<Familia> familia = FamiliaDe(Exportacao, registrada);
    if (!familia) {
        Erro = "os argumentos da exportação " + std::string(Exportacao) + " não são montados pela chamada de impressão do host";
        return 2;
    }
    Opcoes o;
    if (!LeOpcoes(Args, o, Erro)) return 2;
    if (registrada && registrada->seleciona && !registrada->seleciona(o.chaves, o.atual, Erro)) return 2;

    GravaChaves(o.chaves);
    rdprint::TRDprint rd(nullptr);
    rd.OpcoesPreview.Preview = true;  // the host's component previews; its preview prints
    std::unique_ptr<vcl::TForm, void (*)(vcl::TForm*)> tela(nullptr, [](vcl::TForm* f) { f->Free(); });

    vcl::UiDriver* anterior = vcl::Application->InstalledDriver();
    UsuarioSemJanelas usuario(vcl::Application->Driver(), o, Janelas);
    vcl::Application->SetDriver(&usuario);
    struct Restaura {
        vcl::UiDriver* d;
        ~Restaura() { vcl::Application->SetDriver(d); }
    } restaura{anterior};

    try {
        switch (*familia) {
            case Familia::Devolucao: {
                auto* f = vcl::CreateForm<TF_Devolucao_Nota_Saida>(nullptr);
                tela.reset(f);
                f->PropriedadeRural = o.propriedade;
                if (o.atual || !o.chaves.empty()) f->MostraDevolucao(o.atual ? *o.atual : o.chaves.front());
                reinterpret_cast<void (*)(rtl::TComponent*, rdprint::TRDprint*)>(rotina)(f, &rd);
                break;
            }
            case Familia::NotaAvulsa: {
                auto* f = vcl::CreateForm<TF_Nota_Avulsa>(nullptr, F_Nota_Avulsa);
                tela.reset(f);
                f->propriedade = o.propriedade;
                reinterpret_cast<void (*)(rtl::TComponent*, rdprint::TRDprint*)>(rotina)(f, &rd);
                break;
            }
            case Familia::Registrada:
                registrada->chama(rotina, Pedido{o.chaves, o.atual, o.numero, std::string(Exportacao), Janelas});
                break;
        }
    } catch (const rtl::EAbort&) {
        // The layout stopped the run after its own message.
    }
    std::vector<const rdprint::TJob*> jobs;
    if (*familia == Familia::Registrada) {
        for (const rdprint::TJob& j : usuario.Previas) jobs.push_back(&j);
    } else if (const rdprint::TJob* job = rd.Aberto() ? nullptr : rd.Job()) {
        jobs.push_back(job);
    }
    auto escreve = [&](std::ostream& out) {
        for (size_t i = 0; i < jobs.size(); ++i) {
            if (i) out << '\f';
            EscrevePaginas(*jobs[i], out);
        }
    };
    if (!jobs.empty()) {
        if (!o.texto.empty()) {
            // The caller may name a device or a pipe, so the file is written
            // in place; a short write only shows when the close flushes.
            std::ofstream out(o.texto, std::ios::binary | std::ios::trunc);
            if (out) {
                escreve(out);
                out.close();
            }
            if (!out) throw rtl::EFCreateError("Não foi possível criar o arquivo " + o.texto);
        } else if (!Janelas) {
            escreve(Saida);
        }
    }
    return 0;
}

}  // namespace ChamadaImpressao
