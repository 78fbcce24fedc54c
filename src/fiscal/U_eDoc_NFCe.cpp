// Sending a point-of-sale coupon through the manager server: the checks
// before it, the batch with the coupon's text, the transmission, the consult
// of its answer and the fita's outcome line. The NFC-e and the NF-e of a
// coupon share one frame; each states only what differs.
#include <functional>
#include <memory>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "rtl/StringList.h"
#include "vcl/DBCtrls.h"

struct TF_eDoc_Base::TEnvioCupom {
    const char* numeracao;   // the server's automatic-numbering kind
    const char* documento;   // the kind in the numbering refusal
    const char* tipo;        // the kind in the fita's texts
    const char* caminho;     // the server's path of the kind
    const char* visao;       // the consult's view
    TTipoEnvioNFCe lote;     // the batch sequence
    bool linhaInicial;       // an empty line before the start
    bool limparProgresso;    // the screen's progress box cleared first
    bool ignorarModo;        // "ignorarmodo=true" for a key of offline contingency
    bool validarMotivo;      // the exception check also reads the answer's motive
    bool marcarStandBy;      // a stand-by refusal is kept in exceptionStandBy
    const std::vector<std::string>* campos;
};

namespace {

const std::string kTracos(40, '-');

const std::vector<std::string>& CamposConsultaNFeCupom() {
    // The NF-e's consult asks for no cstat.
    static const std::vector<std::string> campos = [] {
        std::vector<std::string> c = TF_eDoc_Base::CamposConsultaNFCe();
        c.erase(c.begin() + 2);
        return c;
    }();
    return campos;
}

void corFita(vcl::TRxDBRichEdit* mmFita, vcl::TColor cor, bool negrito) {
    if (!mmFita) return;
    mmFita->SelAttributes.Color = cor;
    mmFita->SelAttributes.Style = negrito ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
}

}  // namespace

void TF_eDoc_Base::enviarCupomManager(const TEnvioCupom& envio, vcl::TRxDBRichEdit* mmFita, const TFormaEmissao& forma,
                                 U_KORVA::TRetornoManager& retorno, TTipoEnvioNFCe TipoEnvio, double idCupom) {
    auto log = [&](const std::string& linha) { RegistrarLogNFCe(linha, mmFita, idCupom); };
    bool respondeu = false;
    try {
        if (envio.limparProgresso && RichProgresso) RichProgresso->Lines.Clear();
        std::string automatica;
        NumeracaoAutomaticaManager(envio.numeracao, automatica);
        if (automatica == "1")
            throw rtl::Exception(std::string("Atenção! Operação não permitida!\r    O ducumento ") + envio.documento +
                                 " está com numeração\r      automática ativa no ManagerEdoc.");
        TNFCe nfce;
        nfce.id_NFCe = idCupom;
        nfce.TipoEnvio = TipoEnvio;
        nfce.NFCe = std::make_shared<rtl::TStringList>();
        rtl::TStringList lote;
        lote.Add("Formato=tx2");
        lote.Add("NumLote=" + rtl::FloatToStr(GerarNFCeNumeroLote(envio.lote)));
        if (envio.linhaInicial) log("");
        log(kTracos);
        log(std::string("Início do Envio da ") + envio.tipo + " a SEFAZ");
        log(" ");
        setarCupomProcessamento(idCupom);
        montarTX2NFCe(nfce, mmFita);
        for (int i = 0; i < nfce.NFCe->Count(); ++i) lote.Add((*nfce.NFCe)[i]);
        if (!Q_NFCe || !Q_NFCe->Active()) abrirQ_NFCe(idCupom);
        const std::string chaveCupom = Q_NFCe->FieldByName("CHAVE_ACESSO").AsString();
        if (envio.ignorarModo && !chaveCupom.empty()) {
            const char digito = chaveCupom.size() >= 35 ? chaveCupom[34] : '0';
            if (digito == '9' && std::to_string(forma.codigo) != std::string(1, digito)) lote.Add("ignorarmodo=true");
        }
        nfce.NFCe->Assign(lote);
        gravarTX2Cupom(nfce);

        log("   Enviando arquivo...");
        log("   Aguardando retorno da SEFAZ...");
        rtl::TStringList campos;
        campos.Add("arquivo=" + U_KORVA::CodificaURL(lote.Text()));
        const std::string resposta = Post(std::string("/ManagerAPIWeb/") + envio.caminho + "/envia", campos);
        std::string nomes;
        for (const std::string& c : *envio.campos) nomes += (nomes.empty() ? "" : ",") + c;
        const std::string consulta = Get(std::string("/ManagerAPIWeb/") + envio.caminho + "/consulta?&Campos=" + nomes +
                                         "&Visao=" + envio.visao + "&Filtro=chave=" + chaveCupom +
                                         "&Ordem=handle%20desc");  // the blank of "handle desc", as a URL carries it
        respondeu = true;
        // The key is the answer's second field.
        std::string resto = consulta;
        const std::string d = delimitador.empty() ? "|" : delimitador;
        if (const size_t p = resto.find(d); p != std::string::npos) resto = resto.substr(p + d.size());
        nfce.chave_acesso = resto.substr(0, resto.find(d));

        log("   Processando retorno da SEFAZ...");
        interpretarRetornoNFCe(nfce.chave_acesso, consulta, retorno, forma.descricao, TipoEnvio, idCupom,
                               *envio.campos);
        GravarXMLRetornoSefaz(retorno.xmlDestinatario, consulta, idCupom);
        tratarRetornoNFCe(retorno, mmFita, TipoEnvio);
        if (retorno.situacao != "A")
            validaException(envio.validarMotivo ? retorno.descricaoRetorno + resposta : resposta);
        else
            validaExceptionSemRetornarExcecao(resposta);
        if (rtl::Trim(retorno.eMailEnviado) == "Sim")
            RegistrarLogNFCe("   E-mail enviado para: " + retorno.destinatariosEmail, nullptr, 0);

        const std::string& s = retorno.situacao;
        const bool contingenciaAceita = forma.codigo != 1 && (s == "R" || s == "ENVIADA" || s == "REGISTRADA");
        if (s == "A") {
            corFita(mmFita, U_eDoc_Comum::kCorSucesso, true);
            log(std::string("   Autorizado o uso da ") + envio.tipo);
        } else {
            corFita(mmFita, contingenciaAceita ? U_eDoc_Comum::kCorSucesso : U_eDoc_Comum::kCorFalha, true);
            log("   " + retorno.descricaoRetorno);
        }
        corFita(mmFita, vcl::clBlack, false);
        // The authorised document, and one the server took in contingency,
        // is printed as the point of sale prints it.
        if (s == "A" || contingenciaAceita)
            ImprimirNFe_NFCeManagerEdoc(rtl::FloatToStr(idCupom), nfce.chave_acesso, TipoEnvio, "I");
    } catch (const std::exception& e) {
        const std::string mensagem = e.what();
        corFita(mmFita, U_eDoc_Comum::kCorFalha, true);
        log("   " + mensagem);
        retorno.descricaoRetorno = mensagem;
        retorno.semResposta = !respondeu;
        if (envio.marcarStandBy)
            exceptionStandBy = rtl::UpperCase(mensagem).find(rtl::UpperCase("EspdManNFCeStandByException")) !=
                               std::string::npos;
    }
    corFita(mmFita, vcl::clBlack, false);
    log(" ");
    log(std::string("Término do Envio da ") + envio.tipo + " a SEFAZ");
    log(kTracos);
}

void TF_eDoc_Base::enviarNFCeManager(vcl::TRxDBRichEdit* mmFita, const TFormaEmissao& forma,
                                U_KORVA::TRetornoManager& retorno, TTipoEnvioNFCe TipoEnvio, double idCupom) {
    static const TEnvioCupom nfce{"NFCE", "NFC-e", "NFCe", "nfce", "TspdNFCe", teNFCE,
                                  true,   false,   true,   false,  true,       &CamposConsultaNFCe()};
    enviarCupomManager(nfce, mmFita, forma, retorno, TipoEnvio, idCupom);
}

U_KORVA::TRetornoManager TF_eDoc_Base::enviarNFeCupomManager(double idCupom, vcl::TRxDBRichEdit* mmFita,
                                                        const TFormaEmissao& forma, TTipoEnvioNFCe TipoEnvio) {
    static const TEnvioCupom nfe{"NFE", "NF-e", "NFe", "nfe", "TspdNFe", TeNFE,
                                 false, true,   false, true,  false,     &CamposConsultaNFeCupom()};
    U_KORVA::TRetornoManager retorno;
    enviarCupomManager(nfe, mmFita, forma, retorno, TipoEnvio, idCupom);
    return retorno;
}

bool TF_eDoc_Base::EnviarNFCe(double idCupom, vcl::TRxDBRichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                         TTipoEnvioNFCe TipoEnvio) {
    db::TQuery& cupom = abrirQ_NFCe(idCupom);
    if (cupom.FieldByName("TIPO_EMISSAO_NFCE").AsInteger() != FormaEmissaoSelecionada.codigo) {
        // A coupon already transmitted keeps the type it went with.
        db::TQuery q;
        q.SetDatabaseName(ConexaoCupom().DatabaseName());
        q.SQL().Add("UPDATE KORVA_PDV.CUPOM SET TIPO_EMISSAO_NFCE = :TIPO_EMISSAO_NFCE");
        q.SQL().Add(" WHERE ID_CUPOM = :P_ID_CUPOM AND NVL(ID_TRANSMITIDO, 0) = 0");
        q.ParamByName("TIPO_EMISSAO_NFCE").SetAsInteger(FormaEmissaoSelecionada.codigo);
        q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
        q.ExecSQL();
    }
    atualizarDataEmissaoCupom(idCupom);
    if (!validarEnvioNFCe(cupom, "E", FormaEmissaoSelecionada)) return false;
    U_KORVA::TRetornoManager retorno;
    if (TipoEnvio == teNFCE) enviarNFCeManager(mmFita, FormaEmissaoSelecionada, retorno, TipoEnvio, idCupom);
    else if (TipoEnvio == TeNFE) retorno = enviarNFeCupomManager(idCupom, mmFita, FormaEmissaoSelecionada, TipoEnvio);
    // A send that never got the server's answer is no contingency success.
    if (retorno.semResposta || retorno.descricaoRetorno.find("Exception") != std::string::npos) return false;
    db::TQuery q;
    q.SetDatabaseName(ConexaoCupom().DatabaseName());
    q.SQL().Add("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM");
    q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    q.Open();
    const std::string situacao = q.IsEmpty() ? std::string() : q.FieldByName("SITUACAO").AsString();
    if (situacao == "A" || situacao == "G") return true;
    return FormaEmissaoSelecionada.codigo != 1;
}
