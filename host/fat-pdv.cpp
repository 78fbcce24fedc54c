// fat-pdv: the point of sale's side of a coupon's fiscal document, beside
// the host stand-in. It plays only the caller the module's coupon
// operations wait for; every step of the document is the module's.
//
//   fat-pdv [--db FILE] [--user NAME] --company N --point-of-sale N
//           --coupon ID [--kind nfce|nfe|cfe] [--operator NAME]
//           [--email ADDRESSES] [--xml]
//
// Opens the ERP database FILE (default demo.db) and logs in as fat-host
// does (company N), creates the company's fiscal-document screen, sets it up
// for point of sale N (0 for the company's first) as the point of sale does,
// checks the document-manager server's service status (not for a CF-e,
// which goes to the SAT) and re-sends coupon ID: as NFC-e (the default), as
// the NF-e of a coupon or as CF-e through the SAT. The operator (default the
// user) is the one a cancellation found at the server is written for. Once
// an NFC-e or NF-e coupon ends authorised, --email has the server e-mail it
// to the addresses (";" between them) and --xml recovers its authorised XML
// into the workstation's temporary folder, as the point of sale's buttons
// do. The
// status check's fita and then the coupon's fita go to standard output line
// by line (in their colours on a terminal); the module's messages go to
// standard error.
//
// Exit status: 0 the coupon ended authorised (a CF-e: authorised or
// cancelled); 1 it did not, or the module stopped with an error; 2 bad
// input, a coupon the database does not hold among it (nothing written).
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "HeadlessUi.h"
#include "SessaoHost.h"
#include "boundary/Biblioteca.h"
#include "db/Connection.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "oraemu/Engine.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "vcl/DBCtrls.h"

namespace {

using fathost::BadInput;
using fathost::Inteiro;

struct Opcoes {
    fathost::Sessao sessao{"demo.db", "KORVA", 0, 1};
    long pontoDeVenda = -1;
    double cupom = 0;
    TTipoEnvioNFCe tipo = teNFCE;
    std::string operador;
    std::string emails;
    bool xml = false;
};

int Usage() {
    std::cerr << "uso: fat-pdv [--db ARQUIVO] [--user NOME] --company N --point-of-sale N\n"
                 "             --coupon ID [--kind nfce|nfe|cfe] [--operator NOME]\n"
                 "             [--email ENDERECOS] [--xml]\n";
    return 2;
}

Opcoes LeOpcoes(int argc, char** argv) {
    Opcoes o;
    auto valor = [&](int& i) { return fathost::ValorDaOpcao(argc, argv, i); };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--db") o.sessao.db = valor(i);
        else if (a == "--user") o.sessao.user = valor(i);
        else if (a == "--company") o.sessao.company = Inteiro(a, valor(i), 1, 999999999);
        else if (a == "--point-of-sale") o.pontoDeVenda = Inteiro(a, valor(i), 0, 999999999);
        else if (a == "--coupon") o.cupom = double(Inteiro(a, valor(i), 1, 999999999));
        else if (a == "--operator") o.operador = valor(i);
        else if (a == "--email") o.emails = valor(i);
        else if (a == "--xml") o.xml = true;
        else if (a == "--kind") {
            const std::string k = valor(i);
            if (k == "nfce") o.tipo = teNFCE;
            else if (k == "nfe") o.tipo = TeNFE;
            else if (k == "cfe") o.tipo = TeCFE;
            else throw BadInput{"--kind espera nfce, nfe ou cfe, recebeu \"" + k + "\""};
        } else throw BadInput{"opção desconhecida " + a};
    }
    if (o.sessao.user.empty()) throw BadInput{"--user precisa de um nome"};
    if (o.sessao.company == 0) throw BadInput{"--company é obrigatório"};
    if (o.pontoDeVenda < 0) throw BadInput{"--point-of-sale é obrigatório"};
    if (o.cupom == 0) throw BadInput{"--coupon é obrigatório"};
    if (o.operador.empty()) o.operador = o.sessao.user;
    if ((!o.emails.empty() || o.xml) && o.tipo == TeCFE) throw BadInput{"--email e --xml são para uma NFC-e ou NF-e"};
    return o;
}

// The fita as the point of sale shows it: each line, green, red and bold
// kept on a terminal.
void MostraFita(const vcl::TRxDBRichEdit& fita) {
    const bool terminal = isatty(STDOUT_FILENO) == 1;
    for (int i = 0; i < fita.Lines.Count(); ++i) {
        std::string inicio;
        if (terminal) {
            const vcl::TTextAttributes a = fita.LineAttributes(i);
            if (a.Style.Contains(vcl::fsBold)) inicio += "\033[1m";
            if (a.Color == U_eDoc_Comum::kCorSucesso) inicio += "\033[32m";
            else if (a.Color == U_eDoc_Comum::kCorFalha) inicio += "\033[31m";
        }
        std::cout << inicio << fita.Lines[i] << (inicio.empty() ? "" : "\033[0m") << '\n';
    }
    std::cout.flush();
}

// The fita is shown once the step ends, also when it stops with an error.
template <class Passo>
auto Mostrando(const vcl::TRxDBRichEdit& fita, Passo passo) {
    struct Mostra {
        const vcl::TRxDBRichEdit& fita;
        ~Mostra() { MostraFita(fita); }
    } mostra{fita};
    return passo();
}

// The point of sale's calls, in each screen's own names and argument order:
// the set-up for the point of sale and the service status before a send.
void Prepara(TF_eDoc_Base& tela, const Opcoes& o, vcl::TRxDBRichEdit& status) {
    const int empresa = int(o.sessao.company);
    const double pdv = double(o.pontoDeVenda);
    auto* nativo = dynamic_cast<TF_eDoc_Nativo*>(&tela);
    if (nativo) nativo->setarParametrosEDocNFCe(empresa, tcDBE, oePDV, pdv);
    else tela.setarParametrosEDocNFCe(empresa, tcDBE, pdv, oePDV);
    TStatusNFCe situacao;
    if (o.tipo == teNFCE) {
        if (nativo) nativo->ConsultarStatusNFCe(&status, situacao);
        else tela.ConsultarStatusNFCe(&status);
    } else if (o.tipo == TeNFE) {
        if (nativo) nativo->ConsultarStatusNFe(&status, situacao);
        else tela.ConsultarStatusNFe(&status);
    }
}

bool Reenvia(TF_eDoc_Base& tela, const Opcoes& o, vcl::TRxDBRichEdit& fita) {
    TFormaEmissao normal;
    normal.codigo = 1;
    normal.descricao = "Normal";
    if (o.tipo == TeCFE) return tela.ReenviarCFe(o.cupom, &fita, normal, o.operador, TeCFE);
    return tela.ReenviarNFCe(o.cupom, &fita, normal, o.operador, o.tipo, 0);
}

// The authorised coupon's e-mail and XML, through the screen's own calls in
// its own argument order; the key is the one the re-send stored.
void Completa(TF_eDoc_Base& tela, const Opcoes& o, oraemu::Engine& banco, vcl::TRxDBRichEdit& fita) {
    if (o.emails.empty() && !o.xml) return;
    oraemu::Params p{{"ID", rtl::Variant(o.cupom), false}};
    const oraemu::ExecResult r = banco.Execute("SELECT CHAVE_ACESSO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID", p);
    const std::string chave = r.Rows.empty() ? "" : r.Rows[0][0].AsString();
    auto* nativo = dynamic_cast<TF_eDoc_Nativo*>(&tela);
    if (!o.emails.empty()) {
        if (nativo) nativo->EnviarEmailNFCe(o.emails, chave, o.tipo, &fita, o.cupom);
        else tela.EnviarEmailNFCe(o.cupom, o.emails, chave, &fita, o.tipo);
    }
    if (o.xml) {
        // The recovered XML's path goes out to the caller, who reads it after
        // this program ends: the private folder stays.
        rtl::KeepPrivateTempDir();
        if (nativo) nativo->RecuperarXMLNFCe(chave, &fita, o.tipo, o.cupom);
        else tela.RecuperarXMLNFCe(chave, &fita, o.cupom, o.tipo);
    }
}

int Executa(const Opcoes& o, fathost::HeadlessUi& ui) {
    std::shared_ptr<db::Connection> conn =
        std::make_shared<db::EngineConnection>(fathost::AbreBanco(o.sessao.db, o.sessao.user));
    oraemu::Engine& banco = static_cast<db::EngineConnection&>(*conn).Engine();
    // The re-send finds no coupon of its own and would end silently.
    oraemu::Params p{{"ID", rtl::Variant(o.cupom), false}};
    if (banco.Execute("SELECT 1 FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID", p).Rows.empty())
        throw BadInput{"o cupom " + std::to_string(static_cast<long long>(o.cupom)) + " não existe"};
    Biblioteca::Carrega();
    struct Encerra {
        ~Encerra() {
            Biblioteca::LibExit();
            Biblioteca::Descarrega();
        }
    } encerra;
    fathost::Entra(banco, o.sessao, [&] { Biblioteca::DBSync(conn, &ui); });
    IImplementsEdoc* edoc = U_ControleTipoDocumento::criarTelaEdoc(0, double(o.sessao.company));
    auto* tela = dynamic_cast<TF_eDoc_Base*>(edoc);
    if (!tela) {
        std::cerr << "fat-pdv: a tela de documento fiscal da empresa não foi criada\n";
        return 1;
    }
    struct Fecha {
        TF_eDoc_Base* tela;
        ~Fecha() { tela->Free(); }
    } fecha{tela};
    vcl::TRxDBRichEdit status(nullptr), fita(nullptr), depois(nullptr);
    Mostrando(status, [&] { Prepara(*tela, o, status); });
    if (!Mostrando(fita, [&] { return Reenvia(*tela, o, fita); })) return 1;
    Mostrando(depois, [&] { Completa(*tela, o, banco, depois); });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    fathost::HeadlessUi ui(std::cerr, "fat-pdv");
    try {
        if (argc > 1 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help")) {
            Usage();
            return 0;
        }
        return Executa(LeOpcoes(argc, argv), ui);
    } catch (const BadInput& b) {
        std::cerr << "fat-pdv: " << b.message << '\n';
        return 2;
    } catch (const fathost::BancoOcupado& b) {
        std::cerr << "fat-pdv: " << b.message << '\n';
        return 1;
    } catch (const rtl::EAbort&) {
        return 1;  // the module has shown why
    } catch (const std::exception& ex) {
        std::cerr << "fat-pdv: " << ex.what() << '\n';
        return 1;
    }
}
