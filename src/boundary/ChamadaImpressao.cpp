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
#include "foundation/Aberturas.h"
#include "foundation/aberturas/Certificados.h"
#include "foundation/U_KORVA.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintForms.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"

namespace ChamadaImpressao {

namespace {

// The families of print exports that take (owner, text-printing component),
// and the certificates and guides, which the print dialog calls.
enum class Familia { Devolucao, NotaAvulsa, ServicoAvulso, Certificado, Guia };

std::optional<Familia> FamiliaDe(std::string_view exportacao) {
    std::string n = rtl::LowerCase(std::string(exportacao));
    std::string semTraco;
    for (char c : n)
        if (c != '_') semTraco += c;
    if (semTraco.find("notadevolucao") != std::string::npos) return Familia::Devolucao;
    if (semTraco.find("notasaidaavulsaservico") != std::string::npos) return Familia::ServicoAvulso;
    if (semTraco.find("notaavulsa") != std::string::npos) return Familia::NotaAvulsa;
    if (semTraco.find("certificadosanitario") != std::string::npos) return Familia::Certificado;
    if (semTraco.find("guiatransito") != std::string::npos) return Familia::Guia;
    return std::nullopt;
}

struct Opcoes {
    std::vector<double> chaves;
    std::optional<double> atual;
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
                erro = "the key \"" + a + "\" is not a number";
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
        } else if ((nome == "dialogo" || nome == "setup") && (valor == "sim" || valor == "nao")) {
            (nome == "dialogo" ? o.dialogo : o.setup) = valor == "sim";
        } else if (nome == "texto" && !valor.empty()) {
            o.texto = valor;
        } else {
            erro = "unknown option " + a + " (atual=ID, propriedade=ID, dialogo=nao, setup=nao, texto=FILE)";
            return false;
        }
    }
    return true;
}

// The headless user of the host's print screens: the print dialog and the
// printer set-up answer as told, the preview is not shown, everything else
// goes to the host's driver.
class UsuarioSemJanelas : public vcl::UiDriver {
public:
    UsuarioSemJanelas(vcl::UiDriver& host, const Opcoes& o) : host_(host), o_(o) {}
    vcl::TModalResult MessageDialog(const vcl::MessageRequest& req) override { return host_.MessageDialog(req); }
    bool InputQuery(vcl::InputRequest& req) override { return host_.InputQuery(req); }
    bool FileDialog(vcl::FileRequest& req) override { return host_.FileDialog(req); }
    bool SelectDirectory(const std::string& c, const std::string& r, std::string& d) override {
        return host_.SelectDirectory(c, r, d);
    }
    bool PrintDialog(vcl::PrintRequest&) override { return o_.dialogo; }
    void RunModal(vcl::TCustomForm& form) override {
        if (dynamic_cast<rdprint::TRDprintSetup*>(&form))
            form.SetModalResult(o_.setup ? vcl::mrOk : vcl::mrCancel);
        else if (dynamic_cast<rdprint::TRDprintPreview*>(&form))
            form.SetModalResult(vcl::mrCancel);
        else
            host_.RunModal(form);
    }
    std::string ClipboardText() override { return host_.ClipboardText(); }
    void SetClipboardText(const std::string& t) override { host_.SetClipboardText(t); }

private:
    vcl::UiDriver& host_;
    const Opcoes& o_;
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

int Chama(std::string_view Exportacao, const std::vector<std::string>& Args, bool Janelas, std::ostream& Saida,
          std::string& Erro) {
    U_Impressao::TRotinaExportada rotina = nullptr;
    try {
        rotina = U_Impressao::LocalizaExportacao(Exportacao);
    } catch (const ErroCarregandoDll&) {
        Erro = "unknown export " + std::string(Exportacao);
        return 2;
    }
    const std::optional<Familia> familia = FamiliaDe(Exportacao);
    if (!familia) {
        Erro = "the arguments of export " + std::string(Exportacao) + " are not built by the host's print call";
        return 2;
    }
    Opcoes o;
    if (!LeOpcoes(Args, o, Erro)) return 2;
    const bool dialogo = *familia == Familia::Certificado || *familia == Familia::Guia;
    if (dialogo && !o.atual && o.chaves.empty()) {
        Erro = "a certificate or guide prints one invoice: give its key (SEQUENCIAL_NOTA_SAIDA)";
        return 2;
    }

    GravaChaves(o.chaves);
    rdprint::TRDprint rd(nullptr);
    rd.OpcoesPreview.Preview = true;  // the host's component previews; its preview prints
    std::unique_ptr<vcl::TForm, void (*)(vcl::TForm*)> tela(nullptr, [](vcl::TForm* f) { f->Free(); });
    std::optional<rdprint::TJob> certificado;

    std::unique_ptr<UsuarioSemJanelas> usuario;
    vcl::UiDriver* anterior = vcl::Application->InstalledDriver();
    if (!Janelas) {
        usuario = std::make_unique<UsuarioSemJanelas>(vcl::Application->Driver(), o);
        vcl::Application->SetDriver(usuario.get());
    }
    struct Restaura {
        vcl::UiDriver* d;
        bool troca;
        ~Restaura() {
            if (troca) vcl::Application->SetDriver(d);
        }
    } restaura{anterior, !Janelas};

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
            case Familia::NotaAvulsa:
            case Familia::ServicoAvulso: {
                auto* f = vcl::CreateForm<TF_Nota_Avulsa>(nullptr, F_Nota_Avulsa);
                tela.reset(f);
                f->propriedade = o.propriedade;
                if (*familia == Familia::NotaAvulsa)
                    reinterpret_cast<void (*)(rtl::TComponent*, rdprint::TRDprint*)>(rotina)(f, &rd);
                else
                    reinterpret_cast<void (*)(TF_Nota_Avulsa**, rdprint::TRDprint*)>(rotina)(&F_Nota_Avulsa, &rd);
                break;
            }
            case Familia::Certificado:
            case Familia::Guia: {
                // The print dialog of the invoice, the export standing in for
                // its kind's configured layout.
                certificado = Aberturas::Abre<Aberturas::TF_Rel_Nota_Avulsa_Certificado_Inspecao>(
                    o.atual ? *o.atual : o.chaves.front(), *familia == Familia::Guia ? 0 : 1,
                    std::string(Exportacao), Janelas);
                break;
            }
        }
    } catch (const rtl::EAbort&) {
        // The layout stopped the run after its own message.
    }
    const rdprint::TJob* job = certificado ? &*certificado : rd.Aberto() ? nullptr : rd.Job();
    if (job) {
        if (!o.texto.empty()) {
            std::ofstream out(o.texto, std::ios::binary | std::ios::trunc);
            if (!out) throw rtl::EFCreateError("Não foi possível criar o arquivo " + o.texto);
            EscrevePaginas(*job, out);
        } else if (!Janelas) {
            EscrevePaginas(*job, Saida);
        }
    }
    return 0;
}

}  // namespace ChamadaImpressao
