// The NFS-e of both manager screens through the document-manager server:
// each ticked service invoice written as an RPS in the town's TX2 layout,
// sent in one batch, each answer line read back from the server's RPS table
// (the town hall's key typed in when it kept it), resolved, discarded at the
// server and mailed by it. Each screen states only its own steps.
#include <algorithm>
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "fiscal/U_eDocSetaChaveNFSe.h"
#include "fiscal/U_eDoc_Comum.h"
#include "fiscal/U_eDoc_LinhaManager.h"
#include "foundation/U_KORVA.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using U_KORVA::TRetornoManager;
using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;

namespace {

const char* const kConsultaNFSe =
    "/ManagerAPIWeb/nfse/consulta?Campos=nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,"
    "dtAutorizacao,nrps,serie,nprotcanc";

// The provider's town and NF-e parameters, the note's taker and the services
// the RPS names.
#define FAT_NFSE_ORIGEM                                                                                 \
    "  FROM KORVA_NFE.NOTA_FISCAL NF",                                                                  \
        "  JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA",                \
        "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA",                           \
        "  LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = E.CEP",                                               \
        "  LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE",                           \
        "  LEFT JOIN KORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = NF.ID_ENTIDADE_DEST",                    \
        "  LEFT JOIN KORVA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA",                   \
        "  JOIN (SELECT I.ID_NOTA_FISCAL,",                                                             \
        "               SUM(ROUND(S.BASE_CALCULO_PIS * S.ALIQUOTA_PERCENTUAL_PIS / 100, 2)) PIS,",      \
        "               SUM(ROUND(S.BASE_CALCULO_COFINS * S.ALIQUOTA_PERCENTUAL_COFINS / 100, 2)) COFINS,", \
        "               SUM(ROUND(S.VALOR_TOTAL * S.CSLL / 100, 2)) CSLL,",                             \
        "               SUM(ROUND(S.VALOR_TOTAL * S.IRRF / 100, 2)) IRRF,",                             \
        "               SUM(ROUND(S.VALOR_TOTAL * S.INSS / 100, 2)) INSS,",                             \
        "               SUM(S.QUANTIDADE) QUANTIDADE, MAX(I.DESCRICAO) DESCRICAO, SUM(S.VALOR_TOTAL) TOTAL,", \
        "               MAX(S.VALOR_UNITARIO) VALOR_UNITARIO, MAX(S.ALIQUOTA_ISSQN_NFE) ALIQUOTA_ISSQN,", \
        "               MAX(S.CODIGO_NATUREZA_OPERACAO) NATUREZA",                                      \
        "          FROM KORVA_NFE.ITEM_NOTA I",                                                         \
        "          JOIN KORVA_MAT.ITEM_NOTA_SERVICO S ON S.ID_ITEM_NOTA = I.ID_ITEM_NOTA",              \
        "         GROUP BY I.ID_NOTA_FISCAL) T ON T.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL",                \
        " WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal"

// The field after the n-th delimiter (0 the first), trimmed.
std::string Campo(const std::vector<std::string>& campos, size_t n) {
    return n < campos.size() ? rtl::Trim(campos[n]) : std::string();
}

// An RPS consult line laid out as a document line of the manager's reader:
// the RPS has no status code, so an empty one goes after the integration id
// (the document's key) and motivo, situacao and the rest fall on the
// reader's places.
std::string ComoLinhaDocumento(const std::string& linha, const std::string& delimitador) {
    if (delimitador.empty()) return linha;
    const size_t primeiro = linha.find(delimitador);
    if (primeiro == std::string::npos) return linha;
    const size_t segundo = linha.find(delimitador, primeiro + delimitador.size());
    if (segundo == std::string::npos) return linha + delimitador;
    return linha.substr(0, segundo) + delimitador + linha.substr(segundo);
}

}  // namespace

void TF_eDoc_Base::CriaConsultasNFSe() {
    Q_DadosImpressaoNFSe = ConsultaDaTela(
        "Q_DadosImpressaoNFSe",
        {"SELECT 'NumeroFatura=' || MAX(T.NUMERO_TITULO) || '|ValorTotalLiquido=' || NVL(SUM(T.VALOR), 0) ||",
         "       '|DataVencimentoFatura=' ||",
         "       CASE WHEN COUNT(*) = 1 THEN TO_CHAR(MAX(T.DATA_VENCIMENTO), 'DD/MM/YYYY') ELSE 'Parcelado' END ||",
         "       '|PrestacaoServ=xxxxx' || '|ValorExtenso=' || TRIM(KORVA.EXTENSO(NVL(SUM(T.VALOR), 0))) ||",
         "       '|EndCobranca=' || MAX(NVL(C.ENDERECO_COBRANCA, C.ENDERECO)) DADOSIMPRESSAO",
         "  FROM KORVA_NFE.NOTA_FISCAL NF",
         "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA",
         "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
         "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
         " WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal",
         " GROUP BY NF.ID_NOTA_FISCAL"});
    Q_TagsNFSe = ConsultaDaTela(
        "Q_TagsNFSe",
        {"SELECT NF.NUMERO_DOCUMENTO \"NumeroRps\", NF.SERIE \"SerieRps\", NF.DATA_EMISSAO \"DataEmissao\",",
         "       6 \"TipoTributacao\", CI.CODIGO_MUNICIPIO_IBGE \"CodigoCidadePrestacao\",",
         "       NF.NOME_DEST \"RazaoSocialTomador\", NF.LOGRADOURO_DEST \"EnderecoTomador\",",
         "       NF.NUMERO_DEST \"NumeroTomador\", NF.MUNICIPIO_DEST \"DescricaoCidadeTomador\",",
         "       NF.CODIGO_MUNICIPIO_DEST \"CodigoCidadeTomador\", NF.UF_DEST \"UfTomador\",",
         "       NF.PAIS_DEST \"PaisTomador\",",
         "       NF.TELEFONE_DEST \"TelefoneTomador\", NF.CEP_DEST \"CepTomador\", NF.BAIRRO_DEST \"BairroTomador\",",
         "       NF.CNPJ_CPF_DEST \"CpfCnpjTomador\", NF.INSCRICAO_ESTADUAL_DEST \"InscricaoEstadualTomador\",",
         "       CASE WHEN P.IDENTIFICACAO_AMBIENTE_NFE = 2 THEN '555555' ELSE E.INSCRICAO_MUNICIPAL END",
         "         \"InscricaoMunicipalPrestador\",",
         "       E.RAZAO_SOCIAL \"razaoSocialPrestador\", N.CODIGO_ATIVIDADE_SERVICO \"CodigoTributacaoMunicipio\",",
         "       EN.INSCRICAO_MUNICIPAL \"InscricaoMunicipalTomador\", T.PIS \"ValorPis\", T.COFINS \"ValorCofins\",",
         "       T.CSLL \"ValorCsll\", T.IRRF \"ValorIr\", T.INSS \"ValorInss\",",
         // The server values the RPS at unit value times quantity: the greatest
         // unit value over all the quantity only when that is the services'
         // total, else one service at that total.
         "       CASE WHEN T.QUANTIDADE * T.VALOR_UNITARIO = T.TOTAL THEN T.QUANTIDADE ELSE 1 END",
         "         \"QuantidadeServicos\",",
         "       T.DESCRICAO \"DiscriminacaoServico\",",
         "       CASE WHEN T.QUANTIDADE * T.VALOR_UNITARIO = T.TOTAL THEN T.VALOR_UNITARIO ELSE T.TOTAL END",
         "         \"ValorUnitarioServico\",",
         "       T.ALIQUOTA_ISSQN \"AliquotaISS\", 2 \"IssRetido\", NF.ID_NOTA_FISCAL \"idIntegracao\",",
         "       :dados_impressao || '|Observacao=' || N.OBSERVACOES_CORPO \"dadosimpressao\", NF.ID_NOTA_FISCAL",
         FAT_NFSE_ORIGEM, "   AND UPPER(E.CIDADE) <> 'CALMARA'"});
    Q_TagsNFSeCalmara = ConsultaDaTela(
        "Q_TagsNFSeCalmara",
        {"SELECT NF.NUMERO_DOCUMENTO \"Numerort\", NF.SERIE \"codigoseriert\", NF.DATA_EMISSAO \"DataEmissaoRT\",",
         "       0 \"NumeroNfd\", NF.SERIE \"CodSerieDocumento\", T.NATUREZA \"CodNaturezaOperacao\",",
         "       CI.CODIGO_MUNICIPIO_IBGE \"CodigoCidade\",",
         "       CASE WHEN P.IDENTIFICACAO_AMBIENTE_NFE = 2 THEN '555555' ELSE E.INSCRICAO_MUNICIPAL END",
         "         \"InscricaoMunicipalEmissor\",",
         "       NF.DATA_EMISSAO \"DataEmissao\", NF.NOME_DEST \"RazaoTomador\", NF.NOME_DEST \"NomeFantasiaTomador\",",
         "       NF.LOGRADOURO_DEST \"EnderecoTomador\", NF.NUMERO_DEST \"NumeroEnderecoTomador\",",
         "       NF.MUNICIPIO_DEST \"CidadeTomador\", NF.UF_DEST \"EstadoTomador\", NF.PAIS_DEST \"PaisTomador\",",
         "       NF.TELEFONE_DEST \"FoneTomador\", NF.TELEFONE_DEST \"FaxTomador\", NF.CEP_DEST \"CepTomador\",",
         "       NF.BAIRRO_DEST \"BairroTomador\", E.EMAIL_FINANCEIRO \"EmailTomador\", NF.TIPO_DEST \"tppessoa\",",
         "       NF.CNPJ_CPF_DEST \"CpfCnpjTomador\", NF.INSCRICAO_ESTADUAL_DEST \"InscricaoEstadualTomador\",",
         "       EN.INSCRICAO_MUNICIPAL \"InscricaoMunicipalTomador\", N.OBSERVACOES_CORPO \"Observacao\",",
         "       CAST(NULL AS VARCHAR2(1)) \"RazaoTransportadora\", CAST(NULL AS VARCHAR2(1)) \"CpfCnpjTransportadora\",",
         "       CAST(NULL AS VARCHAR2(1)) \"EnderecoTransportadora\", T.PIS \"Pis\", T.COFINS \"Cofins\",",
         "       T.CSLL \"Csll\", T.IRRF \"Irrf\", T.INSS \"Inss\", CAST(NULL AS VARCHAR2(1)) \"DescDeducoesConstrucao\",",
         "       0 \"TotalDeducoesConstrucao\", 'True' \"TributadoNoMunicipio\", :DADOS_IMPRESSAO \"DADOSIMPRESSAO\",",
         "       NF.ID_NOTA_FISCAL \"idIntegracao\", NF.ID_NOTA_FISCAL",
         FAT_NFSE_ORIGEM, "   AND UPPER(E.CIDADE) = 'CALMARA'"});
    Q_ItensNFSeCalmara = ConsultaDaTela(
        "Q_ItensNFSeCalmara",
        {"SELECT I.QUANTIDADE \"Quantidade\", I.DESCRICAO \"Descricao\", N.CODIGO_ATIVIDADE_SERVICO \"Codatividade\",",
         "       I.VALOR_UNITARIO \"ValorUnitario\", S.ALIQUOTA_ISSQN_NFE \"Aliquota\", 'False' \"ImpostoRetido\"",
         "  FROM KORVA_NFE.NOTA_FISCAL NF",
         "  JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA",
         "  JOIN KORVA_NFE.ITEM_NOTA I ON I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL",
         "  JOIN KORVA_MAT.ITEM_NOTA_SERVICO S ON S.ID_ITEM_NOTA = I.ID_ITEM_NOTA",
         "   AND S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
         " WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal",
         " ORDER BY S.SEQUENCIAL_ITEM_NOTA_SERVICO"});
    Q_FaturaNFSe = ConsultaDaTela(
        "Q_FaturaNFSe",
        {"SELECT T.VALOR, T.NUMERO_TITULO, T.DATA_VENCIMENTO,",
         "       (SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R2",
         "         WHERE R2.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA) CONT",
         "  FROM KORVA_NFE.NOTA_FISCAL NF",
         "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA",
         "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
         " WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal",
         " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"});
    Q_EmailNFSe = ConsultaDaTela(
        "Q_EmailNFSe",
        {"SELECT DISTINCT E.EMAIL FROM KORVA_VEN.ENTIDADE_EMAIL E",
         " WHERE E.ID_ENTIDADE = :id_entidade AND E.TIPO_MAIL = 'FA' AND E.EMAIL IS NOT NULL"});
}

// ---- selection and text ----------------------------------------------------------------------------

db::TQuery* TF_eDoc_Base::selecionarNFSe() {
    U_KORVA::LimpaClausulaIn(1);
    AdicionaMarcados(cxGridNFSeDBTableView1, "ID_NOTA_FISCAL", false);
    Q_NFeSelecionada->Close();
    Q_NFeSelecionada->Open();
    return Q_NFeSelecionada;
}

void TF_eDoc_Base::adicionarImpressoraTX2NFSe(TNFe& nfse) {
    const std::string impressora = impressoraEdoc();
    if (!rtl::Trim(impressora).empty()) nfse.NFe->Add("IMPRESSORA=" + impressora);
}

void TF_eDoc_Base::gerarNFSe(TNFe& nfse) {
    nfse.NFe = std::make_shared<rtl::TStringList>();
    rtl::TStringList& l = *nfse.NFe;
    l.Add("INCLUIRRPS");
    // Upper-cased, as the layouts' queries compare it: a town stored in
    // mixed case must not pick one layout while the queries feed the other.
    const bool calmara = rtl::UpperCase(Q_Parametros->FieldByName("CIDADE").AsString()) == "CALMARA";
    db::TQuery& tags = calmara ? *Q_TagsNFSeCalmara : *Q_TagsNFSe;
    auto abre = [&nfse](db::TQuery& q) {
        q.Close();
        q.ParamByName("id_nota_fiscal").SetAsInteger(nfse.id_nota);
        q.Open();
    };
    try {
        abre(*Q_DadosImpressaoNFSe);
        const bool semDados = Q_DadosImpressaoNFSe->IsEmpty() || Q_DadosImpressaoNFSe->Fields(0).IsNull();
        const std::string dados = semDados ? (calmara ? std::string() : std::string(" "))
                                           : Q_DadosImpressaoNFSe->Fields(0).AsString();
        Q_DadosImpressaoNFSe->Close();
        tags.Close();
        // An empty text is the database's null: the Calmara layout then writes no line.
        if (dados.empty()) tags.ParamByName(calmara ? "DADOS_IMPRESSAO" : "dados_impressao").Clear();
        else tags.ParamByName(calmara ? "DADOS_IMPRESSAO" : "dados_impressao").SetAsString(dados);
        tags.ParamByName("id_nota_fiscal").SetAsInteger(nfse.id_nota);
        tags.Open();
        U_eDoc_Comum::adicionarCamposTX2(l, tags);
        if (!calmara) {
            adicionarImpressoraTX2NFSe(nfse);
            incluirEmailTX2NFSe(nfse);
            l.Add("SALVARRPS");
        } else {
            adicionarImpressoraTX2NFSe(nfse);
            l.Add("SALVARRPS");
            abre(*Q_FaturaNFSe);
            if (!Q_FaturaNFSe->IsEmpty() && Q_FaturaNFSe->FieldByName("CONT").AsInteger() > 1) {
                for (Q_FaturaNFSe->First(); !Q_FaturaNFSe->Eof(); Q_FaturaNFSe->Next()) {
                    l.Add("INCLUIRFATURA");
                    l.Add("NumFatura=" + Q_FaturaNFSe->FieldByName("NUMERO_TITULO").AsString());
                    l.Add("VencimentoFatura=" + Q_FaturaNFSe->FieldByName("DATA_VENCIMENTO").AsString());
                    l.Add("ValorFatura=" + Q_FaturaNFSe->FieldByName("VALOR").AsString());
                    l.Add("SALVARFATURA");
                }
            }
            Q_FaturaNFSe->Close();
            abre(*Q_ItensNFSeCalmara);
            for (Q_ItensNFSeCalmara->First(); !Q_ItensNFSeCalmara->Eof(); Q_ItensNFSeCalmara->Next()) {
                l.Add("INCLUIRSERVICO");
                U_eDoc_Comum::adicionarCamposTX2(l, *Q_ItensNFSeCalmara);
                l.Add("SALVARSERVICO");
            }
            Q_ItensNFSeCalmara->Close();
            incluirEmailTX2NFSe(nfse);
        }
    } catch (...) {
        tags.Close();
        throw;
    }
    tags.Close();
    gravarTX2NFe(nfse);
}

// ---- the server's RPS table ----------------------------------------------------------------------

std::string TF_eDoc_Base::Get(const std::string& caminho) { return IdHTTP1->Get(ServerURL + caminho); }

std::string TF_eDoc_Base::Post(const std::string& caminho, const rtl::TStringList& campos) {
    IdHTTP1->Request.ContentType = "application/x-www-form-urlencoded";
    return IdHTTP1->Post(ServerURL + caminho, campos);
}

std::string TF_eDoc_Base::GetNFSe(const std::string& caminho) {
    conectarServidorNFSe();
    return Get(caminho);
}

std::string TF_eDoc_Base::PostNFSe(const std::string& caminho, const rtl::TStringList& campos) {
    conectarServidorNFSe();
    return Post(caminho, campos);
}

std::string TF_eDoc_Base::consultarNFSePorHandle(const std::string& handle) {
    return GetNFSe(std::string(kConsultaNFSe) + "&visao=TspdNFSe&Filtro=handle=" + handle);
}

std::string TF_eDoc_Base::consultarNFSePorIntegracao(const std::string& id) {
    return GetNFSe(std::string(kConsultaNFSe) + "&visao=TspdNFSe&Filtro=idintegracao=" + id);
}

std::string TF_eDoc_Base::consultarNFSePorNumero(const std::string& cnpj, const std::string& nrps, const std::string& serie) {
    return GetNFSe(std::string(kConsultaNFSe) + "&Visao=TspdNFSe&Filtro=cnpj=" + cnpj + "+and+nrps=" + nrps +
               "+and+serie=" + serie);
}

bool TF_eDoc_Base::nfseEncontrada(const std::string& retorno) {
    return rtl::Pos("NENHUM", rtl::UpperCase(retorno)) == 0;
}

std::string TF_eDoc_Base::buscarHandleNFSe(double id_nota_fiscal) {
    const std::string cnpj = Q_Parametros->FieldByName("CNPJ").AsString();
    const std::string id = rtl::FloatToStr(id_nota_fiscal);
    const std::string r = GetNFSe("/ManagerAPIWeb/nfse/consulta?limite=1&Campos=handle&Visao=TspdNFSe&Filtro=cnpj=" + cnpj +
                              "+and+idintegracao=" + id);
    if (!nfseEncontrada(r))
        throw rtl::Exception("NFSe não encontrada no Manager e-Doc! CNPJ " + cnpj + "Código Integração: " + id);
    return r;
}

void TF_eDoc_Base::descartarNFSe(double id_nota_fiscal) {
    try {
        const std::string handle = buscarHandleNFSe(id_nota_fiscal);
        rtl::TStringList campos;
        campos.Add("NomeCidade=" + U_KORVA::CodificaURL("Calmara"));
        campos.Add("handle=" + U_KORVA::CodificaURL(handle));
        validaException(PostNFSe("/ManagerAPIWeb/nfse/descarta", campos));
    } catch (const rtl::Exception& e) {
        throw rtl::Exception("Problemas ao descartar NFse do Manager e-Doc!" + e.Message());
    }
}

std::string TF_eDoc_Base::tratarNFSeJaExistente(const std::string& linha) {
    const size_t rps = linha.find("rps(");
    const size_t fimRps = rps == std::string::npos ? rps : linha.find(')', rps + 4);
    const std::string numero = fimRps == std::string::npos ? std::string() : linha.substr(rps + 4, fimRps - rps - 4);
    const std::string resto = fimRps == std::string::npos ? std::string() : linha.substr(fimRps + 1);
    const std::string marca = "série(";
    const size_t s = resto.find(marca);
    const size_t fimSerie = s == std::string::npos ? s : resto.find(')', s + marca.size());
    const std::string serie =
        fimSerie == std::string::npos ? std::string() : resto.substr(s + marca.size(), fimSerie - s - marca.size());
    return consultarNFSePorNumero(Q_Parametros->FieldByName("CNPJ").AsString(), numero, serie);
}

void TF_eDoc_Base::lerRetornoNFSe(const std::string& linha, TRetornoManager& retorno) {
    // The manager's document reader, with its words and motives to letters:
    // a rejection for a duplicate RPS or a batch still in processing stays
    // "P" and keeps the RPS at the server.
    const std::string texto = rtl::Trim(linha);
    retorno = U_eDoc_LinhaManager::LerLinhaManager(ComoLinhaDocumento(texto, delimitador), delimitador,
                                                   U_eDoc_LinhaManager::TAbaManager::NFe, 0);
    retorno.retorno_completo = linha;
    // On the NFS-e tab the situation is described by its letter.
    retorno.descricaoSituacao = retorno.situacao;
    retorno.chaveAcesso = rtl::Trim(retorno.chaveAcesso);
    if (!retorno.chaveAcesso.empty()) retorno.id_documento = double(rtl::StrToInt64(retorno.chaveAcesso));
    const std::string palavra = rtl::UpperCase(rtl::Trim(retorno.situacao));
    if (palavra == "REGISTRADA" || palavra == "PENDENTE") retorno.situacao = "D";
    if (retorno.descricaoRetorno.empty()) retorno.descricaoRetorno = retorno.descricaoSituacao;
}

void TF_eDoc_Base::aplicarRetornoNFSe(const TRetornoManager& retorno) {
    const std::string& s = retorno.situacao;
    if (s == "A" || s == "G" || s == "C") {
        gravarRetornoNFSe(retorno);
    } else if (s == "P") {
        setarNFeEmProcessamento(retorno.id_documento);
    } else if (s == "D") {
        descartarNFSe(retorno.id_documento);
        setarNFeEmDigitacao(retorno.id_documento);
    }
}

bool TF_eDoc_Base::retornoDasNotasNFSe(const TRetornoManager& retorno, const std::vector<double>& notas) {
    // The server finds an RPS by number and series too, so its answer may be
    // another note's: that one is not booked on any note here.
    if (!retorno.chaveAcesso.empty() &&
        std::find(notas.begin(), notas.end(), retorno.id_documento) != notas.end())
        return true;
    exibirLog("O Manager eDoc retornou o RPS " + retorno.numero_documento + " da integração " +
                  (retorno.chaveAcesso.empty() ? std::string("(vazia)") : retorno.chaveAcesso) +
                  ", que não é desta NFSe. Nada foi gravado.",
              kCorFalha);
    return false;
}

// ---- sending and resolving -----------------------------------------------------------------------

void TF_eDoc_Base::enviarNFSeFacade(db::TQuery& Notas) {
    try {
        if (!verificaSelecaoEnvioNFSe("E", Notas)) return;
        RichProgresso->Lines.Clear();
        enviarLoteNFSe(Notas);
        exibirLog("", kCorPasso);
        depoisDoLoteNFSe(Notas);
        remarcarSelecao(Notas);
    } catch (const rtl::Exception& e) {
        exibirLog(e.Message(), kCorFalha);
    }
}

void TF_eDoc_Base::enviarLoteNFSe(db::TQuery& Notas) {
    exibirLog("Montando lote de envio NFSe...", kCorPasso);
    const std::string cidade = Q_Parametros->FieldByName("CIDADE").AsString();
    rtl::TStringList lote;
    lote.Add("formato=tx2");
    if (rtl::UpperCase(cidade) != "CALMARA") lote.Add("padrao=TecnoNFSe");
    lote.Add("nomecidade=" + cidade);
    std::string ultimoNumero, ultimaSerie;
    std::vector<double> notas;
    for (Notas.First(); !Notas.Eof(); Notas.Next()) {
        TNFe nfse;
        nfse.id_nota = int(Notas.FieldByName("ID_NOTA_FISCAL").AsInteger());
        notas.push_back(nfse.id_nota);
        setarNFeEmProcessamento(nfse.id_nota);
        atualizarDadosNota(Notas);
        gerarNFSe(nfse);
        lote.AddStrings(*nfse.NFe);
        ultimoNumero = std::to_string(Notas.FieldByName("NUMERO_DOCUMENTO").AsInteger());
        ultimaSerie = Notas.FieldByName("SERIE").AsString();
        exibirLog("NFSe " + ultimoNumero + " adicionada ao lote.", kCorPasso);
    }
    exibirLog("Enviando Lote...aguardando retorno...", kCorPasso);
    rtl::TStringList campos;
    campos.Add("arquivo=" + U_KORVA::CodificaURL(lote.Text()));
    rtl::TStringList linhas;
    linhas.SetText(PostNFSe("/ManagerAPIWeb/nfse/envia", campos));
    for (int i = 0; i < linhas.Count(); ++i) {
        try {
            std::string linha = linhas[i];
            if (rtl::Pos("ESPDMANNFSEJAEXISTE", rtl::UpperCase(linha)) > 0) {
                linha = tratarNFSeJaExistente(linha);
            } else {
                const size_t fim = delimitador.empty() ? std::string::npos : linha.find(delimitador);
                const std::string handle = fim == std::string::npos ? std::string() : linha.substr(0, fim);
                // A line without a handle ends the answer.
                if (handle.empty()) break;
                validaException(linha);
                // The RPS number and series of this line: its integration id is the note.
                const std::vector<std::string> c = U_KORVA::SeparaTexto(linha, delimitador);
                std::string numero = ultimoNumero, serie = ultimaSerie;
                if (const std::string id = Campo(c, 1); !id.empty()) {
                    auto q = NovaConsulta(
                        {"SELECT NUMERO_DOCUMENTO, SERIE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"});
                    q->ParamByName("ID").SetAsString(id);
                    q->Open();
                    if (!q->IsEmpty()) {
                        numero = std::to_string(q->Fields(0).AsInteger());
                        serie = q->Fields(1).AsString();
                    }
                }
                F_eDocSetaChaveNFSe = new TF_eDocSetaChaveNFSe(this);
                try {
                    F_eDocSetaChaveNFSe->edNFSe->SetText(numero);
                    F_eDocSetaChaveNFSe->cnpj = Q_Parametros->FieldByName("CNPJ").AsString();
                    F_eDocSetaChaveNFSe->serie = serie;
                    F_eDocSetaChaveNFSe->ShowModal();
                } catch (...) {
                    F_eDocSetaChaveNFSe->Release();
                    F_eDocSetaChaveNFSe = nullptr;
                    throw;
                }
                F_eDocSetaChaveNFSe->Release();
                F_eDocSetaChaveNFSe = nullptr;
                rtl::TStringList resolve;
                resolve.Add("NomeCidade=CalmaraSP");
                resolve.Add("Handle=" + handle);
                PostNFSe("/ManagerAPIWeb/nfse/resolve", resolve);
                linha = consultarNFSePorHandle(handle);
            }
            validaException(linha);
            TRetornoManager retorno;
            lerRetornoNFSe(linha, retorno);
            if (!retornoDasNotasNFSe(retorno, notas)) continue;
            aplicarRetornoNFSe(retorno);
            exibirRetornoDocumento(retorno, "NFS-e");
        } catch (const rtl::Exception& e) {
            exibirLog(e.Message(), kCorFalha);
            remarcarSelecao(Notas);
        }
    }
}

void TF_eDoc_Base::resolverNFSeFacade(db::TQuery& Notas) {
    try {
        if (!verificaSelecaoEnvioNFSe("R", Notas)) return;
        RichProgresso->Lines.Clear();
        resolverNFSe(Notas);
        exibirLog("", kCorPasso);
        remarcarSelecao(Notas);
    } catch (const rtl::Exception& e) {
        exibirLog(e.Message(), kCorFalha);
    }
}

void TF_eDoc_Base::resolverNFSe(db::TQuery& Notas) {
    exibirLog("Resolvendo...", kCorPasso);
    const std::string cnpj = Q_Parametros->FieldByName("CNPJ").AsString();
    for (Notas.First(); !Notas.Eof(); Notas.Next()) {
        try {
            const double id = Notas.FieldByName("ID_NOTA_FISCAL").AsFloat();
            const std::string numero = std::to_string(Notas.FieldByName("NUMERO_DOCUMENTO").AsInteger());
            exibirLog("NFSe " + numero, kCorPasso);
            exibirLog("Consultando primeira tentativa...", kCorPasso);
            std::string r = consultarNFSePorIntegracao(rtl::FloatToStr(id));
            validaException(r);
            if (!nfseEncontrada(r)) {
                exibirLog("  NFSe não localizada...", kCorPasso);
                exibirLog("Consultando segunda tentativa......", kCorPasso);
                r = consultarNFSePorNumero(cnpj, Notas.FieldByName("NUMERO_DOCUMENTO").AsString(),
                                           Notas.FieldByName("SERIE").AsString());
                validaException(r);
            }
            if (nfseEncontrada(r)) {
                exibirLog("Resolvendo NFSe...", kCorPasso);
                TRetornoManager retorno;
                lerRetornoNFSe(r, retorno);
                if (!retornoDasNotasNFSe(retorno, {id})) continue;
                aplicarRetornoNFSe(retorno);
                exibirRetornoDocumento(retorno, "NFS-e");
            } else {
                setarNFeEmDigitacao(id);
                exibirLog("  NFSe não localizada, envie-a novamente...", kCorPasso);
            }
        } catch (const rtl::Exception& e) {
            exibirLog(e.Message(), kCorFalha);
            remarcarSelecao(Notas);
        }
    }
}

// ---- the tab's status and modes --------------------------------------------------------------------

void TF_eDoc_Base::atualizarStatusNFSe() {
    if (!btnAtualizaStatus->Enabled()) return;
    semStatusNFSe();
}

void TF_eDoc_Base::semStatusNFSe() {
    try {
        // A certificate banner showing is cleared, and with it the buttons it
        // had turned off come back. Without one the buttons are left alone:
        // a send or resolve of the tab gets here with them off for its run.
        // This tab's status button stays off, whether it was on or not.
        if (pnlStatusComunicacaoManager->Visible()) verificarCertificadoVencido("");
        btnAtualizaStatus->SetEnabled(false);
        lblAmbiente->SetCaption("Produção");
        comboModo->SetItemIndex(0);
        comboModo->SetEnabled(false);
        GroupBoxMotivoContingencia->SetVisible(false);
        lblSefaz->SetCaption("-");
        lblScan->SetCaption("-");
        TimerAtualizaStatus->SetEnabled(false);
    } catch (const rtl::Exception& e) {
        throw rtl::Exception(e.Message());
    }
}

void TF_eDoc_Base::carregarModoNormalNFSe() {
    comboModo->Items.Clear();
    comboModo->Items.Add("Normal");
}

// ---- e-mail --------------------------------------------------------------------------------------

void TF_eDoc_Base::verificaSelecaoReenviarEmailNFSe(db::TQuery& Notas) {
    std::string lista;
    int contados = 0;
    for (; !Notas.Eof(); Notas.Next()) {
        ++contados;
        const std::string s = rtl::Copy(Notas.FieldByName("SITUACAO").AsString(), 1, 1);
        if (s != "A" && s != "C")
            lista += (lista.empty() ? "" : ",") + Notas.FieldByName("NUMERO_DOCUMENTO").AsString();
    }
    if (!lista.empty()) {
        vcl::MessageDlg("Para a(s) NFSe(s) " + lista +
                            " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de NFSes "
                            "Autorizadas ou Canceladas! ",
                        vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
    if (contados == 0) {
        vcl::MessageDlg("Atenção! Selecione uma NFS-e para prosseguir! ", vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
}

void TF_eDoc_Base::gerenciaReenvioemailsNFSe(db::TQuery& Notas) {
    try {
        verificaSelecaoReenviarEmailNFSe(Notas);
        if (vcl::MessageDlg("Deseja reenviar o email da NFS-e?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) ==
            vcl::mrYes) {
            RichProgresso->Lines.Clear();
            habilitaBotoes(false, false);
            for (Notas.First(); !Notas.Eof(); Notas.Next())
                enviarEmailNFSe(int(Notas.FieldByName("ID_NOTA_FISCAL").AsInteger()),
                                Notas.FieldByName("NOME_DEST").AsString(), Notas.FieldByName("NUMERO_DOCUMENTO").AsString(),
                                Notas.FieldByName("ID_ENTIDADE_DEST").AsFloat());
        }
    } catch (...) {
        habilitaBotoes(true, false);
        throw;
    }
    habilitaBotoes(true, false);
}

void TF_eDoc_Base::enviarEmailNFSe(int id_nota, const std::string& destinatario, const std::string& numero,
                              double id_entidade) {
    try {
        const std::string assunto = "Envio de Nota de Serviço Eletronica - " + numero;
        const std::string texto =
            "Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: " + numero;
        exibirLog("Configurando envio de email...", kCorPasso);
        exibirLog("Carregando parâmetros...", kCorPasso);
        Q_EmailNFSe->Close();
        Q_EmailNFSe->ParamByName("id_entidade").SetAsFloat(id_entidade);
        Q_EmailNFSe->Open();
        if (Q_EmailNFSe->IsEmpty()) {
            exibirLog("Não existe email cadastrado para destinatário: " + destinatario + ", nota :" + numero, kCorFalha);
            return;
        }
        for (Q_EmailNFSe->First(); !Q_EmailNFSe->Eof(); Q_EmailNFSe->Next()) {
            rtl::TStringList form;
            form.Add("EmailTomador=" + Q_EmailNFSe->FieldByName("EMAIL").AsString());
            form.Add("Handle=" + buscarHandleNFSe(id_nota));
            form.Add("CNPJ=" + Q_Parametros->FieldByName("CNPJ").AsString());
            form.Add("NomeCidade=" + Q_Parametros->FieldByName("CIDADE").AsString());
            form.Add("EmailCCo=");
            form.Add("EmailCC=");
            form.Add("Assunto=" + assunto);
            form.Add("Texto=" + texto);
            // The whole form, names and line breaks too, goes encoded as one text.
            form.SetText(U_KORVA::CodificaURL(form.Text()));
            exibirLog("Enviando email...", kCorPasso);
            const std::string r = PostNFSe("/ManagerAPIWeb/nfse/email", form);
            exibirLog("Recuperando retorno...", kCorPasso);
            validaException(r);
            exibirLog(rtl::StringReplace(r, "OK,", "", rtl::rfReplaceAll) + "! Nota: " + numero +
                          " ! Destinatário :" + destinatario,
                      kCorSucesso);
        }
    } catch (const rtl::Exception& e) {
        habilitaBotoes(true, true);
        exibirLog(e.Message(), kCorFalha);
    }
}
