// The emission modes that live outside the screen, the same on both
// screens: the NFC-e, NF-e and CT-e modes at the document-manager server,
// the NF-e service status read into its parts, and the emission type the
// company's points of sale use, with its history.
#include <span>
#include <utility>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

namespace {

constexpr const char* kFalhaModo = "Problemas ao alterar Modo!\r";

// Delete(s, 1, Pos(marca, s) + Length(marca) - 1 + salto): a missing
// marker still drops its length less one (and the skip) from the front.
void ApagaAteMarca(std::string& s, const std::string& marca, int salto = 0) {
    const int fim = rtl::Pos(marca, s) + rtl::Length(marca) - 1 + salto;
    s = rtl::Copy(s, fim + 1);
}

// The text before `marca` (all of it up to nothing when absent), bars and
// semicolons as blanks, trimmed.
std::string TextoAte(const std::string& s, const std::string& marca) {
    std::string t = rtl::Copy(s, 1, rtl::Pos(marca, s) - 1);
    for (char& c : t)
        if (c == '|' || c == ';') c = ' ';
    return rtl::Trim(t);
}

using TModos = std::span<const std::pair<const char*, int>>;

constexpr std::pair<const char*, int> kModosNFe[] = {{"Normal", 0}, {"FSDA", 1},  {"FS", 1},   {"DPEC", 2},
                                                     {"SCAN", 3},   {"SVCAN", 4}, {"EPEC", 4}, {"SVCRS", 5}};
// The NFC-e knows no virtual contingency: other words leave the mode.
constexpr std::pair<const char*, int> kModosNFCe[] = {{"Normal", 0}, {"FSDA", 1}, {"FS", 1}, {"DPEC", 2}, {"SCAN", 3}};

// The status answer's mode word, the text before "SCAN=" (the contingency
// service's line follows the mode's), as a number of `modos`; the word is
// compared exactly.
void ModoDaResposta(const std::string& s, TModos modos, int& modo) {
    const std::string palavra = TextoAte(s, "SCAN=");
    for (const auto& [texto, numero] : modos)
        if (palavra == texto) modo = numero;
}

// A status answer on one line: its environment into status, the text
// after "MODOATUAL=" handed back.
std::string AmbienteDoStatus(const std::string& retorno, TStatusNFCe& status) {
    std::string s = rtl::Trim(rtl::StringReplace(retorno, "\r\n", " ", rtl::rfReplaceAll));
    ApagaAteMarca(s, "AMBIENTE=");
    status.Ambiente = TextoAte(s, "MODOATUAL");
    ApagaAteMarca(s, "MODOATUAL=");
    return s;
}

}  // namespace

// ---- the NFC-e and NF-e modes at the server -------------------------------------------------

bool TF_eDoc_Base::verificarManagerAtivoNFCe() {
    prepararServidorManager();
    return !validaExceptionSemRetornarExcecao(Get("/ManagerAPIWeb/nfce/modo"));
}

std::string TF_eDoc_Base::ConsultaFormaEmissaoNFCE() {
    prepararServidorManager();
    return Get("/ManagerAPIWeb/nfce/modo?GetConfig=1");
}

std::string TF_eDoc_Base::ConsultaFormaEmissaoNFE() {
    prepararServidorManager();
    return Get("/ManagerAPIWeb/nfe/modo?GetConfig=1");
}

void TF_eDoc_Base::SetarModoManagerNFCe(const std::string& modo) {
    try {
        const std::string valor = modo == "1" ? "1" : modo == "5" ? "FSDA" : modo == "9" ? "10" : "";
        prepararServidorManager();
        // The answer is not read: the point of sale asks the mode again.
        Get("/ManagerAPIWeb/nfce/modo?modo=" + (FCodificaModoNFCe ? U_KORVA::CodificaURL(valor) : valor));
    } catch (const std::exception& e) {
        vcl::MessageDlg(kFalhaModo + std::string(e.what()), vcl::mtError, {vcl::mbOK});
    }
}

void TF_eDoc_Base::AlterarModoNFeParametros(const std::string& modo) {
    if (modo.empty()) return;
    try {
        prepararServidorManager();
        Get("/ManagerAPIWeb/nfe/modo?Modo=" + U_KORVA::CodificaURL(modo == "FS-DA" ? std::string("FSDA") : modo));
        vcl::MessageDlg(rtl::UpperCase(modo) != "NORMAL"
                            ? "Modo de Emissão alterado com sucesso para Contingência " + modo + "\r"
                            : "Modo de Emissão alterado com sucesso para " + modo,
                        vcl::mtInformation, {vcl::mbOK});
    } catch (const std::exception& e) {
        vcl::MessageDlg(kFalhaModo + std::string(e.what()), vcl::mtError, {vcl::mbOK});
    }
}

// ---- the NF-e service status --------------------------------------------------------------------

std::string TF_eDoc_Base::ConsultarStatusNFeParametros() {
    try {
        prepararServidorManager();
        const std::string resposta = Get("/ManagerAPIWeb/nfe/status");
        if (verificarCertificadoVencido(resposta)) return {};
        validaException(resposta);
        return resposta;
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

TStatusNFCe TF_eDoc_Base::ValidarStatusNFeParametros(const std::string& retorno) {
    TStatusNFCe status;
    std::string s = AmbienteDoStatus(retorno, status);
    ModoDaResposta(s, kModosNFe, status.Modo);
    // Each service's text follows its marker and a head of 13 characters.
    ApagaAteMarca(s, "SCAN=", 13);
    status.SitScan = TextoAte(s, "NORMAL=");
    ApagaAteMarca(s, "NORMAL=", 13);
    status.SitSefaz = TextoAte(s, "[Estatística]");
    return status;
}

TStatusNFCe TF_eDoc_Base::ValidarStatusNFCe(const std::string& retorno) {
    TStatusNFCe status;
    std::string s = AmbienteDoStatus(retorno, status);
    ModoDaResposta(s, kModosNFCe, status.Modo);
    // Each service's text follows its marker and four characters.
    ApagaAteMarca(s, "SCAN=", 4);
    status.SitScan = TextoAte(s, "NORMAL=");
    ApagaAteMarca(s, "NORMAL=", 4);
    status.SitSefaz = TextoAte(s, "[Estatística]");
    return status;
}

// ---- the CT-e mode at the server -----------------------------------------------------------------

std::string TF_eDoc_Base::retornaModoCTe() {
    prepararServidorManager();
    const std::string resposta = Get("/ManagerAPIWeb/cte/modo?getconfig");
    validaException(resposta);
    const std::string maiusculas = rtl::UpperCase(resposta);
    if (rtl::Pos("MODOOPERACAO=FSDA", maiusculas) == 0) return "NORMAL";
    const int p = rtl::Pos("AMBIENTE=", maiusculas);
    const std::string ambiente = p > 0 ? rtl::Copy(resposta, p + 9, 1) : std::string();
    lblAmbiente->SetCaption(ambiente == "2" ? "Homologação" : "Produção");
    if (comboModo->Items.Count() > 1) comboModo->SetItemIndex(1);
    GroupBoxMotivoContingencia->SetVisible(true);
    return "CONTINGENCIA";
}

// ---- the points of sale -------------------------------------------------------------------------

namespace {

// One committing block on the connection the caller chose.
void ExecutaBlocoPDV(const std::string& banco, std::initializer_list<std::string> linhas,
                     const std::function<void(db::TQuery&)>& parametros) {
    db::TQuery q;
    q.SetDatabaseName(banco);
    for (const std::string& l : linhas) q.SQL().Add(l);
    parametros(q);
    q.ExecSQL();
}

}  // namespace

// The texts go as bind values, so a reason with an apostrophe is stored as typed.
void TF_eDoc_Base::AtualizarTipoEmissaoPDVs(const std::string& TipoEmissao, TTipoConexao TipoConexao,
                                            double Codigo_Empresa, const std::string& Motivo_Contingencia,
                                            rtl::TDateTime Data_Contingencia) {
    const bool semData = Data_Contingencia.Value <= 0;
    const std::string banco = TipoConexao == tcDBE ? ConexaoCupom().DatabaseName() : std::string("Data_Base");
    ExecutaBlocoPDV(banco,
                    {"BEGIN", "  UPDATE KORVA_PDV.PDV", "     SET TIPO_EMISSAO = :P_TIPO_EMISSAO,",
                     semData ? "         CONTINGENCIA_DATA = NULL,"
                             : "         CONTINGENCIA_DATA = KORVA_PDV.FORMAT_DATE_PDV(:P_CONTINGENCIA_DATA),",
                     "         CONTINGENCIA_MOTIVO = :P_CONTINGENCIA_MOTIVO",
                     "   WHERE CODIGO_EMPRESA = :P_CODIGO_EMPRESA", "     AND ATIVO = 1;", "  COMMIT;", "END;"},
                    [&](db::TQuery& q) {
                        q.ParamByName("P_TIPO_EMISSAO").SetAsString(TipoEmissao);
                        if (!semData)
                            q.ParamByName("P_CONTINGENCIA_DATA").SetAsString(rtl::DateTimeToStr(Data_Contingencia));
                        q.ParamByName("P_CONTINGENCIA_MOTIVO").SetAsString(Motivo_Contingencia);
                        q.ParamByName("P_CODIGO_EMPRESA").SetAsFloat(Codigo_Empresa);
                    });
}

void TF_eDoc_Base::InserirLogTipoEmissao(double SequencialPDV, double TipoEmissao, double IdUsuario,
                                         double CodigoEmpresa, const std::string& Motivo, const std::string& Usuario,
                                         const std::string& ContingenciaForma, TTipoConexao TipoConexao) {
    const std::string banco = TipoConexao == tcDBE ? ConexaoCupom().DatabaseName() : std::string("Data_Base");
    // The other points of sale are told which one changed the type.
    const std::string outros =
        rtl::Copy("Tipo Emissão Alterado pelo PDV:  " + rtl::FloatToStr(SequencialPDV) + " Motivo: " + Motivo, 1, 256);
    ExecutaBlocoPDV(
        banco,
        {"BEGIN",
         "  INSERT INTO KORVA_PDV.PDV_LOG_TIPO_EMISSAO (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, DATA, MOTIVO,",
         "         TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA)",
         "  SELECT KORVA_PDV.SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL, P.SEQUENCIAL_PDV,",
         "         NVL(P.CONTINGENCIA_DATA, CURRENT_TIMESTAMP),",
         "         CASE WHEN P.SEQUENCIAL_PDV = :P_SEQUENCIAL_PDV THEN :P_MOTIVO ELSE :P_MOTIVO_OUTROS END,",
         "         :P_TIPO_EMISSAO, :P_USUARIO, :P_ID_USUARIO, :P_CONTINGENCIA_FORMA",
         "    FROM KORVA_PDV.PDV P",
         "   WHERE P.ATIVO = 1",
         "     AND P.MODO_INTEGRACAO = 'ONLINE'",
         "     AND P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA;",
         "  COMMIT;",
         "END;"},
        [&](db::TQuery& q) {
            q.ParamByName("P_SEQUENCIAL_PDV").SetAsFloat(SequencialPDV);
            q.ParamByName("P_MOTIVO").SetAsString(Motivo);
            q.ParamByName("P_MOTIVO_OUTROS").SetAsString(outros);
            q.ParamByName("P_TIPO_EMISSAO").SetAsFloat(TipoEmissao);
            q.ParamByName("P_USUARIO").SetAsString(Usuario);
            q.ParamByName("P_ID_USUARIO").SetAsFloat(IdUsuario);
            q.ParamByName("P_CONTINGENCIA_FORMA").SetAsString(ContingenciaForma);
            q.ParamByName("P_CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
        });
}
