/*
 * Supplies what the fiscal document code has in common: the SQL text of its queries, the reading
 * of the manager server's answers, the posting of forms to it and the contingency alert. The
 * functions that fill a query close it and replace its text; the caller then sets the parameters
 * and opens it, through ReabreParaEmpresa when the company is the sole key. A server answer is
 * plain text in which the word "exception" marks a failure, and ValidaException turns it into a
 * thrown error. Two of the queries take their documents from rows of KORVA.CLAUSULA_IN, which have
 * to be in place before they are opened.
 */
#include "fiscal/U_eDoc_Comum.h"

#include <vector>

#include "db/Fields.h"
#include "db/Database.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "fiscal/U_eDoc_LinhaManager.h"
#include "foundation/U_Progresso.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

namespace U_eDoc_Comum {

// Shows the reason and then aborts, so code after a call to it does not run. Callers that catch
// rtl::EAbort can treat it as a refusal already explained to the user, as executarCancelamento
// does.
void Recusa(const std::string& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK});
    throw rtl::EAbort();
}

bool PaisEmpresa5860() {
    // A missing or blank setting is tested before the conversion to a number and counts as another
    // country.
    const rtl::Variant v = U_KORVA::RetornaConfiguracao("CODIGO_PAIS_EMPRESA");
    return !v.IsNullOrEmpty() && v.AsInteger() == 5860;
}

void ExibeLog(vcl::TRichEdit* log, const std::string& texto, vcl::TColor cor) {
    U_Progresso::LinhaProgresso(log, texto, cor);
    // The text is tested first, so a blank spacing line neither reads the configuration nor opens
    // a dialog.
    if (!texto.empty() && PaisEmpresa5860())
        vcl::MessageDlg(
            "Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\r\n" + texto,
            vcl::mtWarning, {vcl::mbOK});
}

// Returns quietly for a normal answer; otherwise drops the first field and throws the next two
// parts as one text. With "|" as delimiter, "EXCEPTION|EErro|Falha" has its first delimiter at 10,
// which leaves "EErro|Falha"; the next is at 6, so the error reads "EErro Falha". Delimiters after
// that stay inside the message.
void ValidaException(const std::string& retorno, const std::string& delimitador) {
    if (!ValidaExceptionSemRetornarExcecao(retorno)) return;
    // An empty delimiter counts as not found, so the whole answer becomes the error text instead
    // of being cut at a meaningless position.
    auto posicao = [&](const std::string& texto) { return delimitador.empty() ? 0 : rtl::Pos(delimitador, texto); };
    std::string resto = retorno;
    if (const int p = posicao(resto); p > 0) resto = rtl::Copy(resto, p + rtl::Length(delimitador));
    const int q = posicao(resto);
    const std::string nome = q > 0 ? rtl::Copy(resto, 1, q - 1) : resto;
    const std::string mensagem = q > 0 ? rtl::Copy(resto, q + rtl::Length(delimitador)) : std::string();
    throw rtl::Exception(nome + " " + mensagem);
}

// Runs on each way out of the scope, a return or an exception included, so the query is not left
// open behind the caller.
FechaAoSair::~FechaAoSair() { q.Close(); }

// The search ignores case and accepts the word anywhere in the text, not just at the start. It
// reports without throwing, for callers that want to handle the failure themselves.
bool ValidaExceptionSemRetornarExcecao(const std::string& retorno) {
    return rtl::Pos("EXCEPTION", rtl::UpperCase(retorno)) > 0;
}

bool RespostaDeErroAoDocumento(const std::string& texto) {
    // The XML test is needed because a valid document may contain the word "exception" in one of
    // its texts, such as a product description, and would otherwise be taken for a failed answer.
    return !U_eDoc_LinhaManager::EhXml(texto) && ValidaExceptionSemRetornarExcecao(texto);
}

// For answers that should be a document: XML passes untouched whatever words it holds, while other
// text goes through the usual error check.
void ValidaExceptionDocumento(const std::string& texto, const std::string& delimitador) {
    if (RespostaDeErroAoDocumento(texto)) ValidaException(texto, delimitador);
}

namespace {

// The query is closed before its text changes and is left closed. Each string becomes a line of
// its own in the SQL, so a clause may end at one string and continue in the next without running
// together.
void Sql(db::TQuery& q, std::initializer_list<const char*> linhas) {
    q.Close();
    q.SQL().Clear();
    for (const char* l : linhas) q.SQL().Add(l);
}

}  // namespace

// Maps each load to the one that is monitored: a transhipment load gives its master, or itself
// when no master is recorded, and any other load gives itself. If load 12 is a transhipment of 7,
// the result is 7. cargas goes into the text as it is, so it must be a ready comma-separated list
// and not empty, since "IN ()" is not valid SQL.
std::string SqlRomaneiosMonitorados(const std::string& cargas) {
    return "SELECT DECODE(NVL(RX.TRANSBORDO_CARGA, 0), 1, NVL(RX.SEQUENCIAL_ROMANEIO_MESTRE, RX.SEQUENCIAL_ROMANEIO), "
           "RX.SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO RX WHERE RX.SEQUENCIAL_ROMANEIO IN (" +
           cargas + ")";
}

// Returns three columns for the select list of a larger query, not a statement. romaneio is the
// alias that query gives to its loading list, and the subqueries are tied to the outer row through
// it; the alias must differ from RT and NM, which are used inside.
std::string SqlContagensMonitoramento(const std::string& romaneio) {
    const std::string lista = romaneio + ".SEQUENCIAL_ROMANEIO";
    const std::string transbordo = "NVL(RT.TRANSBORDO_CARGA, 0) = 1 AND RT.SEQUENCIAL_ROMANEIO_MESTRE = " + lista;
    // The list's own notes and those of its transhipment loads.
    const std::string notas = "(SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NM WHERE NM.SEQUENCIAL_ROMANEIO IN ("
                              "SELECT RT.SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO RT "
                              "WHERE RT.SEQUENCIAL_ROMANEIO = " + lista + " OR (" + transbordo + ")) AND ";
    return "(SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO RT WHERE " + transbordo + ") POSSUI_ROMANEIO_TRANSBORDO, " +
           notas + "NVL(NM.SITUACAO, 'G') = 'G') POSSUI_NOTA_PENDENTES, " +
           notas + "NM.SITUACAO = 'I') POSSUI_NOTA_APROVADAS";
}

// The wording stays in the database function, so the screens and the queries below show the same
// text. SUBSTR bounds the returned column to 100 characters. DUAL yields one row, which is why the
// field is read without testing for an empty result.
std::string DescricaoSituacaoNFe(const std::string& situacao) {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT substr(korva_nfe.descricao_situacao(:situacao),1,100) descricao_situacao FROM DUAL");
    q.ParamByName("situacao").SetAsString(situacao);
    q.Open();
    return q.FieldByName("DESCRICAO_SITUACAO").AsString();
}

// Prepares the client and returns the base address, to which the caller adds a path beginning with
// "/". The session travels in the cookie header, built from the parameters and the CNPJ given. An
// empty parameter query yields blank parts rather than an error.
std::string ConfiguraClienteManager(net::TIdHTTP& http, db::TQuery& parametros, const std::string& cnpj) {
    auto valor = [&parametros](const char* campo) {
        return parametros.IsEmpty() ? std::string() : parametros.FieldByName(campo).AsString();
    };
    // Clearing first keeps a client that is used again from sending the cookie of an earlier
    // company beside the new one.
    http.Request.CustomHeaders.Clear();
    http.Request.CustomHeaders.Add("Cookie: ManagerAPIWeb=cnpj=" + cnpj + "&grupo=" + valor("EDOC_GRUPO") +
                                   "&usuario=" + valor("EDOC_USUARIO") + "&senha=" + valor("EDOC_SENHA") + ";");
    return "http://" + valor("EDOC_HOST") + ":" + valor("EDOC_PORTA");
}

// Encodes the value of each "name=value" line into a copy, so the caller's list is unchanged. The
// split is at the first "=": in "a=b=c" the name is "a" and "b=c" is encoded whole. A line without
// "=" goes as it stands. Values must arrive unencoded, or they would be encoded twice, and a line
// that joins several fields with "&" would be sent as a single value.
std::string PostaFormulario(net::TIdHTTP& http, const std::string& url, const rtl::TStringList& linhas) {
    rtl::TStringList campos;
    for (int i = 0; i < linhas.Count(); ++i) {
        const std::string& linha = linhas[i];
        const size_t igual = linha.find('=');
        campos.Add(igual == std::string::npos ? linha
                                              : linha.substr(0, igual + 1) + U_KORVA::CodificaURL(linha.substr(igual + 1)));
    }
    return http.Post(url, campos);
}

// Reads one document by its id and has it already selected (SEL is fixed at 1). The row appears
// when the view marks it as visible, or regardless of that mark when the configured company
// country is 5860. An id that fails both tests gives an empty result, not an error.
void SqlNFe(db::TQuery& q) {
    // Taking MIN over the outbound notes keeps this to one value when several notes point to the
    // same document; a plain join would repeat the row. With no outbound note the function
    // receives null. The model table is joined loosely, so a document without a model still
    // appears, with IS_NFCE at 0.
    Sql(q, {"SELECT 1 SEL, N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, N.NUMERO_DOCUMENTO, N.SERIE, N.SITUACAO,",
            "       N.FORMA_EMISSAO, N.CHAVE_ACESSO, N.TIPO_DOCUMENTO, N.ORIGEM, N.DATA_EMISSAO,",
            "       N.DATA_SAIDA_ENTRADA, N.ID_ENTIDADE_DEST, N.NOME_DEST, N.NOME_TRANSP, N.VALOR_TOTAL,",
            "       N.NUMERO_RECIBO, N.ARQUIVO_NFE, N.SEQUENCIAL_NOTA, N.ID_MODELO_DOCUMENTO_EFD,",
            "       V.CNPJ_EMIT,",
            "       DECODE(N.TIPO_DOCUMENTO, 1, 'Saída', 'Entrada') TIPO,",
            "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,",
            "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO,",
            "       N.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(N.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') PROTOCOLO,",
            "       N.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(N.DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') PROTOCOLO_CANCELAMENTO,",
            // The slip line is the outbound note's, when the document is one.
            "       KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA((SELECT MIN(S.SEQUENCIAL_NOTA_SAIDA)",
            "                                                        FROM KORVA_MAT.NOTA_SAIDA S",
            "                                                       WHERE S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)) LINHA_DIGITAVEL,",
            "       DECODE(M.CODIGO, '65', 1, 0) IS_NFCE",
            "  FROM KORVA_NFE.NOTA_FISCAL N",
            "  JOIN KORVA_NFE.VW_NFE2 V ON V.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
            "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD",
            " WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal",
            "   AND (V.VISUALIZAR = 1 OR (SELECT MAX(C.CODIGO_PAIS_EMPRESA) FROM KORVA.CONFIG_KORVA C) = 5860)"});
}

// Lists the documents of the loading lists held under key 14 of CLAUSULA_IN; with no rows there
// the result is empty. Documents in situation 'P' or 'D' come selected, the others unselected. The
// order is the one of the shipment on behalf of a third party when the note has it, and the note's
// own order otherwise; the same rule is used in the join and in the EXIGIR_CHAVE_ADIQUIRENTE_ROMAN
// count, so the two must change together.
void SqlRomaneio(db::TQuery& q) {
    // QUANTIDADE_BOLETOS_PENDENTES counts the receivables of type 'CO' that have no slip yet:
    // three such titles with one slip issued give 2, and a document in situation 'C' or 'G' gives
    // 0. The re-delivery, reference and key counts are taken per loading list, so they repeat on
    // each of its rows. The model comes from the document first and from the order's category as a
    // fallback.
    Sql(q, {"SELECT DECODE(N.SITUACAO, 'P', 1, 'D', 1, 0) SEL, N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA,",
            "       N.NUMERO_DOCUMENTO, N.SERIE, N.SITUACAO, N.FORMA_EMISSAO, N.CHAVE_ACESSO, N.DATA_EMISSAO,",
            "       N.DATA_SAIDA_ENTRADA, N.ID_ENTIDADE_DEST, N.VALOR_TOTAL, N.ARQUIVO_NFE, N.NUMERO_PROTOCOLO PROTOCOLO, N.NUMERO_RECIBO,",
            "       S.SEQUENCIAL_NOTA_SAIDA, S.NOTA_SAIDA, R.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO,",
            "       NVL(MN.CODIGO, MC.CODIGO) MODELO,",
            "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,",
            "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO,",
            "       NVL(N.NOME_DEST, E.NOME) NOME_DEST, NVL(N.NOME_TRANSP, T.RAZAO_SOCIAL) NOME_TRANSP,",
            "       DECODE(EC.TIPO, 'CA', 'S', 'N') DUPLICATA,",
            "       (SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER TR, KORVA_FIN.ESPECIE_COBRANCA ECT",
            "         WHERE TR.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
            "           AND ECT.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA AND ECT.TIPO = 'CO'",
            "           AND N.SITUACAO NOT IN ('C', 'G')",
            "           AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO B",
            "                            WHERE B.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER)) QUANTIDADE_BOLETOS_PENDENTES,",
            "       DECODE(NVL(P.REENTREGA, 0), 1, 'Sim', 'Não') REENTREGA,",
            "       (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO PR WHERE PR.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
            "           AND NVL(PR.REENTREGA, 0) = 1) QTDE_REENTREGA,",
            "       R.DATA_FECHAMENTO_REMESSA,",
            "       (SELECT COUNT(*) FROM KORVA_VEN.NOTA_VENDA_ADQUIRENTE A",
            "         WHERE A.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) NOTA_REMESSA_REFERENCIADA,",
            "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA S2",
            "          JOIN KORVA_VEN.PEDIDO P2 ON P2.SEQUENCIAL_PEDIDO = NVL(S2.SQ_PEDIDO_REMESSA_CONTA_ORDEM, S2.SEQUENCIAL_PEDIDO)",
            "          JOIN KORVA_VEN.CATEGORIA_PEDIDO C2 ON C2.SEQUENCIAL_CATEGORIA_PEDIDO = P2.SEQUENCIAL_CATEGORIA_PEDIDO",
            "         WHERE S2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
            "           AND NVL(C2.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, 0) = 1) EXIGIR_CHAVE_ADIQUIRENTE_ROMAN",
            "  FROM KORVA_MAT.NOTA_SAIDA S",
            "  JOIN KORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL",
            "  JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO",
            "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NVL(S.SQ_PEDIDO_REMESSA_CONTA_ORDEM, S.SEQUENCIAL_PEDIDO)",
            "  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
            "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA",
            "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MN ON MN.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD",
            "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD",
            "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = N.ID_ENTIDADE_DEST",
            "  LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
            " WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)",
            // A re-delivered order counts only once its delivery on this loading list is closed.
            "   AND (NVL(P.REENTREGA, 0) = 0 OR EXISTS (SELECT 1 FROM KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS CE",
            "         WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
            "           AND CE.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND CE.SITUACAO = 'F'))",
            " ORDER BY N.NUMERO_DOCUMENTO"});
}

// Gathers the documents of a cattle purchase order from the four tables of its settlements and
// tags each with the letter of its source. A settlement row of type 'F' with a complementary note
// gives two rows, 'F' for the note and 'C' for the complement. UNION drops exact repeats, but a
// document reached under two letters still appears once for each.
void SqlOrdemCompra(db::TQuery& q) {
    // While a settlement is open, or its flag is null, just its documents in situation 'A', 'C' or
    // 'G' are listed; once it is closed, all of them are. As in the loading-list query, 'P' and
    // 'D' come selected.
    Sql(q, {"SELECT DECODE(N.SITUACAO, 'P', 1, 'D', 1, 0) SEL, D.TIPO, N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA,",
            "       N.NUMERO_DOCUMENTO, N.SERIE, N.SITUACAO, N.FORMA_EMISSAO, N.CHAVE_ACESSO, N.DATA_EMISSAO,",
            "       N.NOME_DEST, N.VALOR_TOTAL,",
            "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,",
            "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO",
            "  FROM (SELECT AN.ID_ACERTO, AN.TIPO, AN.ID_NOTA_FISCAL FROM KORVA_PEC.ACERTO_NOTA_FISCAL AN",
            "         WHERE AN.TIPO IN ('F', 'P')",
            "        UNION SELECT AC.ID_ACERTO, 'C', AC.ID_NOTA_COMPLEMENTAR FROM KORVA_PEC.ACERTO_NOTA_FISCAL AC",
            "         WHERE AC.TIPO = 'F' AND AC.ID_NOTA_COMPLEMENTAR IS NOT NULL",
            "        UNION SELECT DV.ID_ACERTO, 'D', DV.ID_NOTA_FISCAL FROM KORVA_PEC.ACERTO_NOTA_DEVOLUCAO DV",
            "        UNION SELECT CA.ID_ACERTO, 'X', CA.ID_NOTA_FISCAL FROM KORVA_PEC.ACERTO_NOTA_CANCELADA CA",
            "        UNION SELECT ES.ID_ACERTO, 'E', ES.ID_NOTA_FISCAL FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS ES) D",
            "  JOIN KORVA_PEC.ACERTO A ON A.ID_ACERTO = D.ID_ACERTO",
            "  JOIN KORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL",
            " WHERE A.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado",
            "   AND (NVL(A.ENCERRADO, 0) = 1 OR N.SITUACAO IN ('A', 'C', 'G'))",
            " ORDER BY D.TIPO, N.ID_NOTA_FISCAL"});
}

// Looks up the inbound note tied to a document, within the companies listed in
// EMPRESAS_PERMITIDAS. A note of another company yields no row, the same as a document with no
// inbound note, so the caller cannot tell the two apart.
void SqlNotasDestinadas(db::TQuery& q) {
    // The inbound note's situation as the inbound workspace reads its letters
    // (closed once its divergences are written off, closed for any letter it
    // does not name); the print of a received document asks for "Fechada".
    Sql(q, {"SELECT NE.SEQUENCIAL_NOTA_ENTRADA, NE.ID_NOTA_FISCAL, NE.CODIGO_EMPRESA, NE.NOTA_ENTRADA,",
            "       NE.DATA_EMISSAO, NE.VALOR_TOTAL, NE.CHAVE_ACESSO_NFE, NVL(NE.IMPORTADA, 0) IMPORTADA, NE.ESPECIE,",
            "       CASE WHEN NE.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'Fechada'",
            "            ELSE DECODE(NE.SITUACAO, 'A', 'Aberta', 'C', 'Cancelada', 'R', 'Denegada', 'D', 'Divergências',",
            "                        'V', 'Advertências', 'O', 'Ag. Análise', 'L', 'Analisado', 'Fechada') END SITUACAO",
            "  FROM KORVA_MAT.NOTA_ENTRADA NE",
            " WHERE NE.ID_NOTA_FISCAL = :id_nota_fiscal",
            "   AND NE.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS)"});
}

// One row per company with the server, certificate and layout settings. The inner join means that
// a company without its own record in KORVA_FIS.EMPRESA gives nothing, while missing sales
// parameters just fall back to the defaults. Those defaults are 50 notification days, environment
// 2, and 0 for the EPEC control and its interval.
void SqlParametros(db::TQuery& q) {
    // SVC follows from the company's state: 'SP' is in the list and gives 'SVC-AN', 'BA' is not
    // and gives 'SVC-RS'. A state left null also falls to 'SVC-RS', because the comparison is then
    // not true. The CNPJ is passed through SO_NUMERO, and the cancellation requests send it in
    // that form.
    Sql(q, {"SELECT P.CODIGO_EMPRESA, P.MENSAGEIRO, P.CAMINHO_CERTIFICADO, P.SENHA_CERTIFICADO, P.ARQUIVO_LOGO,",
            "       P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA, P.EDOC_DELIMITADOR,",
            "       P.EDOC_MOTIVOS_CONTINGENCIA, P.XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_USUARIO, P.XML_SENHA,",
            "       P.VERSAO_XML, P.DIRETORIO_ESQUEMAS, P.DIRETORIO_TEMPLATES, P.ARQUIVO_TEMPLATE_DANFE, P.ARQUIVO_RTM,",
            "       NVL(P.QTD_DIAS_NOTIFICACAO, 50) QTD_DIAS_NOTIFICACAO, P.IMPRESSORAS_EDOC,",
            "       P.ENVIA_HASH_RESP_TECNICO, P.ID_CSRT_RESP_TECNICO, P.HASH_CSRT_RESP_TECNICO, P.CNPJ_RESP_TECNICO,",
            "       P.NOME_RESP_TECNICO, P.EMAIL_RESP_TECNICO, P.FONE_RESP_TECNICO, P.VERSAO_CTE_MODAL,",
            "       NVL(P.ATIVA_CONTROLE_EPEC, 0) ATIVA_CONTROLE_EPEC, NVL(P.CONTROLE_EPEC_INTERVALO, 0) CONTROLE_EPEC_INTERVALO,",
            "       KORVA.SO_NUMERO(E.CGC) CNPJ, E.CIDADE, E.UF,",
            "       CASE WHEN E.UF IN ('AC', 'AL', 'AP', 'DF', 'ES', 'MG', 'PB', 'RJ', 'RN', 'RO', 'RR', 'RS', 'SC',",
            "                          'SE', 'SP', 'TO') THEN 'SVC-AN' ELSE 'SVC-RS' END SVC,",
            "       NVL(V.IDENTIFICACAO_AMBIENTE_NFE, 2) IDENTIFICACAO_AMBIENTE_NFE,",
            "       (SELECT MAX(F.ENVIAR_EMAIL_BOLETO) FROM KORVA_FIN.PARAMETROS F",
            "         WHERE F.CODIGO_EMPRESA = P.CODIGO_EMPRESA) ENVIAR_EMAIL_BOLETO",
            "  FROM KORVA_NFE.PARAMETROS P",
            "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
            "  LEFT JOIN KORVA_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
            " WHERE P.CODIGO_EMPRESA = :codigo_empresa"});
}

// UTILIZA_MONITORAMENTO_VIAGEM is not the stored flag: it is 1 when the flag is 1 and the
// integration layout is 'R', and 0 in all other cases, nulls included. Code that needs the raw
// setting cannot take it from this query.
void SqlParametrosVendas(db::TQuery& q) {
    Sql(q, {"SELECT V.CODIGO_EMPRESA, V.UTILIZA_NFE, V.INTEGRA_SAFE_TRACE, V.NAO_ENVIAR_TRANSP_OP_INTERMUN,",
            "       V.PERMITE_CONTIGENCIA_FSDA, V.IDENTIFICACAO_AMBIENTE_NFE, V.LAYOUT_INTEGRACAO,",
            "       CASE WHEN V.UTILIZA_MONITORAMENTO_VIAGEM = 1 AND V.LAYOUT_INTEGRACAO = 'R' THEN 1 ELSE 0 END",
            "         UTILIZA_MONITORAMENTO_VIAGEM, V.IMPRIME_RECIBO_PGTO_ENTREGA,",
            "       V.ID_DOCUMENTO_TERMO_COMPROMISSO, E.TIPO_PESSOA",
            "  FROM KORVA_VEN.PARAMETROS V",
            "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = V.CODIGO_EMPRESA",
            " WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
}

// DATA_CANCELAMENTO_NFE is the stored date or, failing that, the database clock at the time of
// opening; the cancellation writes take their date from it, not from the workstation. The outer
// joins let a note be cancelled even when its company has no state record or it has no coupon.
void SqlCancelamento(db::TQuery& q) {
    Sql(q, {"SELECT N.CHAVE_ACESSO, N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SERIE, N.SITUACAO,",
            "       N.JUSTIFICATIVA_CANCELAMENTO, N.DATA_EMISSAO,",
            "       NVL(N.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE, N.NUMERO_PROTOCOLO,",
            "       ES.FUSO_HORARIO, N.ESPECIE, C.ID_CUPOM",
            "  FROM KORVA_NFE.NOTA_FISCAL N",
            "  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
            "  LEFT JOIN KORVA_MAT.ESTADO ES ON ES.UF = E.UF",
            "  LEFT JOIN KORVA_PDV.CUPOM C ON C.CHAVE_ACESSO = N.CHAVE_ACESSO",
            " WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal"});
}

// pelaEntidadeEmitente chooses where the issuer is read: from its entity record when true, from
// the columns of the CT-e itself when false. The column names of the result are the same either
// way, so callers need not know which was used.
void SqlCancelamentoCTe(db::TQuery& q, bool pelaEntidadeEmitente) {
    // The company stands in for a CT-e that names no issuer.
    const char* cnpj = pelaEntidadeEmitente ? "NVL(EE.CPF_CNPJ, E.CGC)" : "NVL(C.EMITENTE_CNPJ, E.CGC)";
    // Must come from the same source as the CNPJ above, because it selects the time zone sent with
    // the cancellation of that issuer's document.
    const char* uf = pelaEntidadeEmitente ? "NVL(EE.UF, E.UF)" : "NVL(C.EMITENTE_UF, E.UF)";
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("SELECT C.ID_CTE, C.JUSTIFICATIVA_CANCELAMENTO, C.DATA_CANCELAMENTO, C.SITUACAO, C.CHAVE_ACESSO,");
    q.SQL().Add(std::string("       KORVA.SO_NUMERO(") + cnpj +
                ") CNPJ, NVL(C.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_CTE,");
    q.SQL().Add("       ES.FUSO_HORARIO FUSO, C.NUMERO_PROTOCOLO");
    q.SQL().Add("  FROM KORVA_FIS.CTE C");
    q.SQL().Add("  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA");
    // The EE alias exists just in this variant, and both expressions above use it when the flag is
    // true, so the join and the expressions have to stay under the same condition.
    if (pelaEntidadeEmitente)
        q.SQL().Add("  LEFT JOIN KORVA_VEN.ENTIDADE EE ON EE.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE");
    q.SQL().Add(std::string("  LEFT JOIN KORVA_MAT.ESTADO ES ON ES.UF = ") + uf);
    q.SQL().Add(" WHERE C.ID_CTE = :id_cte");
}

// Finds the billing addresses ('FA') of the parties to an MDF-e. Four sources are united: the
// recipients of its CT-es, those of its notes, those written on document lines that have neither,
// and the issuer of the MDF-e. comEnvio adds the sender's mail settings, and with them a second
// parameter, CODIGO_EMPRESA, which must then be set too.
void SqlMDFeEmail(db::TQuery& q, bool comEnvio) {
    q.Close();
    q.SQL().Clear();
    // By the address alone: two contacts of one party, or two parties, that
    // share it are one e-mail.
    if (comEnvio) {
        q.SQL().Add("SELECT DISTINCT E.EMAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP,");
        q.SQL().Add("       P.SENHA_EMAIL");
        q.SQL().Add("  FROM KORVA_VEN.ENTIDADE_EMAIL E, KORVA_NFE.PARAMETROS P");
        // The parameters table has no join condition to the addresses, so the company filter is
        // what keeps it to that company's settings; without it, the addresses would repeat with
        // the settings of other companies. A company without parameters gives no addresses at all.
        q.SQL().Add(" WHERE E.TIPO_MAIL = 'FA' AND E.EMAIL IS NOT NULL AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    } else {
        q.SQL().Add("SELECT DISTINCT E.EMAIL");
        q.SQL().Add("  FROM KORVA_VEN.ENTIDADE_EMAIL E");
        q.SQL().Add(" WHERE E.TIPO_MAIL = 'FA' AND E.EMAIL IS NOT NULL");
    }
    // Shared by both variants: the text begins with "AND" and so depends on each branch above
    // ending in a WHERE clause.
    for (const char* l : {"   AND E.ID_ENTIDADE IN (",
                          "       SELECT C.DESTINATARIO_ID_ENTIDADE FROM KORVA_FIS.MDFE_DOCUMENTO D, KORVA_FIS.CTE C",
                          "        WHERE D.ID_MDFE = :ID_MDFE AND C.ID_CTE = D.ID_CTE",
                          "       UNION",
                          "       SELECT N.ID_ENTIDADE_DEST FROM KORVA_FIS.MDFE_DOCUMENTO D, KORVA_NFE.NOTA_FISCAL N",
                          "        WHERE D.ID_MDFE = :ID_MDFE AND N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL",
                          "       UNION",
                          "       SELECT D.DESTINATARIO_ID_ENTIDADE FROM KORVA_FIS.MDFE_DOCUMENTO D",
                          "        WHERE D.ID_MDFE = :ID_MDFE AND NVL(D.ID_CTE, 0) = 0 AND NVL(D.ID_NOTA_FISCAL, 0) = 0",
                          "       UNION",
                          "       SELECT M.EMITENTE_ID_ENTIDADE FROM KORVA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE)",
                          " ORDER BY E.EMAIL"})
        q.SQL().Add(l);
}

// Reads the documents listed under key 1 of CLAUSULA_IN, in order of creation. Its result also
// goes to the cancellation dialog. The columns written as a bare 0, such as
// CTE_IMPORTADO_TERCEIRO, are constants: they let those fields be read by name and say nothing
// about the note.
void SqlNFeSelecionada(db::TQuery& q) {
    Sql(q, {"SELECT N.SITUACAO, N.ID_NOTA_FISCAL, N.ID_ENTIDADE_DEST, N.NOME_DEST, N.CODIGO_EMPRESA,",
            // A consumer note the point of sale authorised keeps its XML on its coupon (same key).
            "       N.CHAVE_ACESSO, NVL(N.ARQUIVO_NFE, C.XML_SEFAZ) ARQUIVO_NFE, N.NUMERO_DOCUMENTO,",
            "       N.FORMA_EMISSAO, N.SERIE,",
            "       E.RAZAO_SOCIAL NOME_EMPRESA, E.CIDADE || ' - ' || E.UF CIDADE,",
            "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA S, KORVA_FIN.TITULO_RECEBER TR,",
            "                             KORVA_FIN.ESPECIE_COBRANCA ECT",
            "         WHERE S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND TR.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
            "           AND ECT.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA",
            "           AND ECT.TIPO = 'CO' AND N.SITUACAO NOT IN ('C', 'G')",
            "           AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO B",
            "                            WHERE B.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER)) QUANTIDADE_BOLETOS_PENDENTES,",
            "       V.UTILIZA_NFE, N.TIPO_DOCUMENTO, N.ESPECIE, N.ARQUIVO_TX2, N.NUMERO_RECIBO,",
            "       KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(S.SEQUENCIAL_NOTA_SAIDA) LINHA_DIGITAVEL, N.ORIGEM,",
            "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,",
            "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO,",
            "       NVL(V.NFE_TARJA_CANCELADA, 0) NFE_TARJA_CANCELADA, V.IMPRIME_DOCUMENTO_PDF,",
            "       0 CTE_IMPORTADO_TERCEIRO, 0 ID_RECEPCAO_PRODUTO, 0 SEQUENCIAL_PEDIDO_DESTINO,",
            "       0 FINALIZADA_TRANFERENCIA_PEDIDO, 0 BOTAO_TRANFERENCIA_PEDIDO,",
            "       S.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA, S.SEQUENCIAL_PEDIDO, DECODE(NVL(P.REENTREGA, 0), 1, 'Sim', 'Não') REENTREGA,",
            "       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO",
            "           AND IP.MODO_EMBARQUE = 'L') QTD_ITENS_LEITOR",
            "  FROM KORVA_NFE.NOTA_FISCAL N",
            "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
            "  LEFT JOIN KORVA_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
            "  LEFT JOIN KORVA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
            "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO",
            "  LEFT JOIN KORVA_PDV.CUPOM C ON C.CHAVE_ACESSO = N.CHAVE_ACESSO",
            " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
            " ORDER BY N.DATA_CRIACAO, N.SERIE, N.ESPECIE, N.NUMERO_DOCUMENTO"});
}

// For queries whose parameter is codigo_empresa, such as those of SqlParametros and
// SqlParametrosVendas. A company without a record leaves the query open but empty, so callers
// still have to test IsEmpty before reading a field.
void ReabreParaEmpresa(db::TQuery& q, double codigoEmpresa) {
    q.Close();
    q.ParamByName("codigo_empresa").SetAsFloat(codigoEmpresa);
    q.Open();
}

// Removes the text up to and including the first c: with ';', "ab;cd" becomes "cd". Without that
// character the text stays whole, so a loop that consumes parts this way needs its own test for
// the last one.
void ApagaAte(std::string& s, char c) {
    const size_t p = s.find(c);
    if (p != std::string::npos) s.erase(0, p + 1);
}

// Saves cached edits in one transaction. The record being edited is posted first, since
// ApplyUpdates sends just what has reached the cache. A transaction that is already open is
// joined, and this call then commits or rolls back the caller's work along with its own.
void GravaEntradaCacheada(db::TQuery& q) {
    if (q.State() == db::dsInsert || q.State() == db::dsEdit) q.Post();
    db::TDatabase* banco = q.Database();
    if (!banco->InTransaction()) banco->StartTransaction();
    try {
        q.ApplyUpdates();
        banco->Commit();
    } catch (...) {
        // The cache is left as it was, so after the rollback the user's changes are still there to
        // correct and save again; the error itself goes on to the caller.
        if (banco->InTransaction()) banco->Rollback();
        throw;
    }
    // Clears the cached changes and has to follow the commit: done earlier, a failed commit would
    // lose them.
    q.CommitUpdates();
}

// Turns the current row into "name=value" lines. The column name is used as the field name, so the
// alias in the query decides what the text contains, and a null column writes no line.
void adicionarCamposTX2(rtl::TStringList& lista, db::TDataSet& consulta) {
    const int n = consulta.FieldCount();
    // The last column is left out: with five columns, 0 to 3 are written. A query used here must
    // therefore end in a column not meant for the text, and a new field has to go before it.
    for (int i = 0; i + 1 < n; ++i) {
        db::TField& f = consulta.Fields(i);
        if (f.IsNull()) continue;
        lista.Add(f.FieldName() + "=" + rtl::Trim(U_KORVA::JuntaLinhas(f.AsString())));
    }
}

// Stops the document when an item has a relieved ICMS value but no reason for it. The test is for
// null, not for the amount, so a value of 0 also asks for a reason.
void exigeMotivoDesoneracao(db::TDataSet& item) {
    if (!item.FieldByName("vICMSDeson_N28a").IsNull() && item.FieldByName("motDesICMS_N28").IsNull())
        throw rtl::Exception("Atenção! O item " + item.FieldByName("nItem_H02").AsString() +
                             " tem ICMS desonerado sem o motivo da desoneração!");
}

// Counts the company's NF-e documents issued in contingency and still not authorised, and shows
// the alert while there are some. Outside mode 1, without parameters, or with the EPEC control
// off, it returns before touching the label or the panel.
void TrataIndicadoresContingencia(int codigoModo, db::TQuery& parametros, double codigoEmpresa, vcl::TLabel* rotulo,
                                  vcl::TPanel* alerta) {
    // An open query is used as it stands, so codigoEmpresa matters just when the query is closed;
    // the count below goes by the company of the row actually loaded.
    if (!parametros.Active()) ReabreParaEmpresa(parametros, codigoEmpresa);
    if (codigoModo != 1 || parametros.IsEmpty() || parametros.FieldByName("ATIVA_CONTROLE_EPEC").AsInteger() != 1)
        return;
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT COUNT(*) QTDE FROM KORVA_NFE.NOTA_FISCAL N");
    q.SQL().Add(" WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND N.CHAVE_ACESSO IS NOT NULL");
    // In an access key the state takes 2 digits, the year and month 4 and the CNPJ 14, which makes
    // 20; the document model is therefore at positions 21 and 22.
    q.SQL().Add("   AND SUBSTR(N.CHAVE_ACESSO, 21, 2) = '55' AND N.SITUACAO = 'P' AND N.FORMA_EMISSAO = '4'");
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(parametros.FieldByName("CODIGO_EMPRESA").AsFloat());
    // Keeps the caption and the panel in step: 3 pending documents give "Documentos em
    // Contingência não Autorizados: 3 (Transmitir)" and an enabled panel, while 0 hides and
    // disables it.
    const auto mostra = [&](int64_t qtde) {
        rotulo->SetCaption(rtl::StringReplace("Documentos em Contingência não Autorizados: %s (Transmitir)", "%s",
                                              std::to_string(qtde), 0));
        alerta->SetVisible(qtde > 0);
        alerta->SetEnabled(qtde > 0);
    };
    try {
        q.Open();
    } catch (...) {
        // A count that could not be read must not leave the last alert standing.
        mostra(0);
        throw;
    }
    mostra(q.FieldByName("QTDE").AsInteger());
}

}  // namespace U_eDoc_Comum
