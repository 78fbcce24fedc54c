// Checks several screens of different areas ask in the same form.
#include <string>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "foundation/detail/Numero.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace U_KORVA {

using foundation_detail::Consulta;
using foundation_detail::NumeroOuZero;

namespace {

const char* const kQuebra = "\r\n";
const char* const kAdvertencia = ".:: Advertência ::.";

double Campo(Consulta& q, std::string_view nome) { return NumeroOuZero(q.FieldByName(nome).Value()); }

}  // namespace

bool VerificaHomologacaoBoleto(std::string_view Conta, bool Avisar, double SequencialContaCorrente,
                               double IdEspecieCobranca) {
    Consulta q;
    q.Linha("SELECT HB.VERSAO_PATCH, NVL(HB.HOMOLOGADO, 0) HOMOLOGADO, HB.CHAVE_BOLETO ")
        .Linha("  FROM KORVA_FIN.HOMOLOGACAO_BOLETO HB ")
        .Linha(" WHERE HB.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA ")
        .Linha("   AND HB.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE ");
    q.ParamByName("ID_ESPECIE_COBRANCA").SetAsFloat(IdEspecieCobranca);
    q.ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(SequencialContaCorrente);
    q.Open();
    // The row's presence decides; its HOMOLOGADO flag is kept for the bank-slip screens.
    bool homologado = !q.IsEmpty();
    if (!homologado && Avisar)
        vcl::Application->MessageBox("ATENÇÃO: Não está homologada a impressão de boleto para a conta " +
                                         std::string(Conta) + ", espécie de cobrança " +
                                         rtl::FormatFloat("00000", IdEspecieCobranca) +
                                         "  e não será possível a emissão do boleto, por favor, contacte o "
                                         "administrador do sistema!",
                                     kAdvertencia, vcl::MB_ICONWARNING);
    return homologado;
}

bool VerificaHomologacaoBoletoTitulo(std::string_view, double SequencialTituloReceber) {
    bool resultado;
    {
        Consulta q;
        q.Linha("SELECT TR.ID_ESPECIE_COBRANCA, ")
            .Linha("       NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE, BC.SEQUENCIAL_CONTA_CORRENTE)) "
                   "SEQUENCIAL_CONTA_CORRENTE, ")
            .Linha("       CC.NUMERO_CONTA || '-' || CC.DIGITO CONTA ")
            .Linha("  FROM KORVA_FIN.TITULO_RECEBER TR ")
            .Linha("  LEFT JOIN KORVA_FIN.BANCO BC ON BC.CODIGO_BANCO = TR.CODIGO_BANCO ")
            // A title without an account finds no row and fails without a message.
            .Linha("  JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = ")
            .Linha("       NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE, BC.SEQUENCIAL_CONTA_CORRENTE)) ")
            .Linha(" WHERE TR.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER ");
        q.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTituloReceber);
        q.Open();
        if (q.IsEmpty()) return false;
        resultado = VerificaHomologacaoBoleto(q.FieldByName("CONTA").AsString(), true,
                                              Campo(q, "SEQUENCIAL_CONTA_CORRENTE"), Campo(q, "ID_ESPECIE_COBRANCA"));
    }
    if (!resultado) return false;

    Consulta q;
    q.Linha("SELECT NF.SITUACAO, NF.FORMA_EMISSAO ")
        .Linha("  FROM KORVA_FIN.TITULO_RECEBER TR, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, ")
        .Linha("       KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF ")
        .Linha(" WHERE RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER ")
        .Linha("   AND NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA ")
        .Linha("   AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL ")
        .Linha("   AND TR.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER ");
    q.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTituloReceber);
    q.Open();
    // A contingency document may have its slip printed before transmission.
    if (q.IsEmpty() || q.FieldByName("SITUACAO").AsString() == "A" || Campo(q, "FORMA_EMISSAO") != 1) return true;
    vcl::Application->MessageBox("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !", kAdvertencia,
                                 vcl::MB_ICONWARNING);
    return false;
}

bool VerificaHomologacaoBoletoNota(double SequencialNotaSaida) {
    Consulta q;
    q.Linha("SELECT /*PRG# 4405*/ MIN(TR.SEQUENCIAL_TITULO_RECEBER) SEQUENCIAL_TITULO_RECEBER ")
        .Linha("  FROM KORVA_FIN.TITULO_RECEBER TR ")
        .Linha("  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER ")
        .Linha("  LEFT JOIN KORVA_FIN.BANCO BC ON BC.CODIGO_BANCO = TR.CODIGO_BANCO ")
        .Linha(" WHERE RT.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA ")
        .Linha(" GROUP BY TR.ID_ESPECIE_COBRANCA, ")
        .Linha("       NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE, BC.SEQUENCIAL_CONTA_CORRENTE)) ")
        .Linha(" ORDER BY 1 ");
    q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(SequencialNotaSaida);
    q.Open();
    bool todos = true;
    for (; !q.Eof(); q.Next())
        if (!VerificaHomologacaoBoletoTitulo("", Campo(q, "SEQUENCIAL_TITULO_RECEBER"))) todos = false;
    return todos;
}

bool VerificaCategoriaPedidoAtiva(double SequencialCategoriaPedido) {
    if (SequencialCategoriaPedido == 0) return true;
    Consulta q;
    q.Linha("SELECT ATIVA FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO");
    q.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(SequencialCategoriaPedido);
    q.Open();
    if (q.IsEmpty()) {
        vcl::Application->MessageBox("Categoria não cadastrada!", "Atenção", vcl::MB_ICONWARNING);
        return false;
    }
    if (Campo(q, "ATIVA") == 0) {
        vcl::Application->MessageBox("Atenção! Esta categoria está desativada!", "Atenção", vcl::MB_ICONERROR);
        return false;
    }
    return true;
}

void VerificaPermissaoManifestarCTe() {
    Consulta q;
    q.Linha("Select nvl(cte_permitir_faturar,1) cte_permitir_faturar")
        .Linha("  from korva_rh.funcionario")
        .Linha(" where username = TRIM(User) ");
    q.Open();
    if (!q.IsEmpty() && Campo(q, "cte_permitir_faturar") != 0) return;
    vcl::MessageDlg("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba "
                    "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!",
                    vcl::mtWarning, {vcl::mbOK});
    rtl::Abort();
}

void ValidaPesagemRomaneio(std::string& Mensagem, double IdPesagem, double SequencialRomaneio) {
    Mensagem.clear();
    {
        Consulta q;
        q.Linha("SELECT COUNT(*) QTD FROM KORVA_PEC.PESAGEM WHERE ID_PESAGEM = :ID_PESAGEM");
        q.ParamByName("ID_PESAGEM").SetAsFloat(IdPesagem);
        q.Open();
        if (Campo(q, "QTD") == 0) {
            Mensagem = std::string("A Pesagem informada não está cadastrada!") + kQuebra;
            return;
        }
    }
    Consulta q;
    // By day on both sides, so a weighing made earlier today (with a time of
    // day) still counts as recent.
    q.Linha("SELECT NVL(P.CANCELADO, 0) CANCELADO, NVL(P.TARA, 0) TARA, ")
        .Linha("       NVL(CP.CONFERE_FATURAMENTO, 0) CONFERE_FATURAMENTO, ")
        .Linha("       NVL(PR.PERMITE_PESAGEM_MULT_ROMANEIO, 0) PERMITE_PESAGEM_MULT_ROMANEIO, ")
        .Linha("       NVL(PR.DESABILITAR_PESAGEM_BALANCAO, 0) DESABILITAR_PESAGEM_BALANCAO ")
        .Linha("  FROM KORVA_PEC.PESAGEM P ")
        .Linha("  LEFT JOIN KORVA_PEC.CATEGORIA_PESAGEM CP ON CP.ID_CATEGORIA_PESAGEM = P.ID_CATEGORIA_PESAGEM ")
        .Linha("  LEFT JOIN KORVA_VEN.PARAMETROS PR ON PR.CODIGO_EMPRESA = P.CODIGO_EMPRESA ")
        .Linha(" WHERE P.ID_PESAGEM = :ID_PESAGEM ")
        .Linha("   AND TRUNC(P.DATA_CRIACAO) BETWEEN TRUNC(SYSDATE) - 3 AND TRUNC(SYSDATE) ");
    q.ParamByName("ID_PESAGEM").SetAsFloat(IdPesagem);
    q.Open();
    if (q.IsEmpty()) {
        Mensagem = std::string("A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma "
                               "nova pesagem!") +
                   kQuebra;
        return;
    }
    if (Campo(q, "CANCELADO") == 1) Mensagem += std::string("Esta Pesagem está cancelada!") + kQuebra;
    if (Campo(q, "PERMITE_PESAGEM_MULT_ROMANEIO") == 0) {
        Consulta r;
        r.Linha("SELECT R.SEQUENCIAL_ROMANEIO ")
            .Linha("  FROM KORVA_VEN.ROMANEIO R ")
            .Linha(" WHERE R.ID_PESAGEM = :ID_PESAGEM ")
            .Linha("   AND R.SEQUENCIAL_ROMANEIO <> :ROMANEIO ")
            .Linha("   AND NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, -1) <> :ROMANEIO_FILHOS ")
            .Linha("   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ROMANEIO E ")
            .Linha("                    WHERE E.SEQUENCIAL_ROMANEIO = :ROMANEIO_ESTE ")
            .Linha("                      AND E.SEQUENCIAL_ROMANEIO_MESTRE IS NOT NULL ")
            .Linha("                      AND (E.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO ")
            .Linha("                           OR E.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO_MESTRE)) ")
            .Linha(" ORDER BY R.SEQUENCIAL_ROMANEIO ");
        r.ParamByName("ID_PESAGEM").SetAsFloat(IdPesagem);
        r.ParamByName("ROMANEIO").SetAsFloat(SequencialRomaneio);
        r.ParamByName("ROMANEIO_FILHOS").SetAsFloat(SequencialRomaneio);
        r.ParamByName("ROMANEIO_ESTE").SetAsFloat(SequencialRomaneio);
        r.Open();
        if (!r.IsEmpty()) {
            Mensagem += "A Pesagem informada já está relacionada ao Romaneio: " +
                        r.FieldByName("SEQUENCIAL_ROMANEIO").AsString() + ". Verifique!" + kQuebra;
            return;
        }
    }
    if (Campo(q, "TARA") == 0) Mensagem += std::string("Esta Pesagem não possui a tara informada!") + kQuebra;
    if (Campo(q, "CONFERE_FATURAMENTO") == 0 && Campo(q, "DESABILITAR_PESAGEM_BALANCAO") == 0)
        Mensagem += "A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! "
                    "Verifique!";
}

int EntidadeAtiva(double IdEntidade) {
    Consulta q;
    q.Linha("SELECT NVL(E.ATIVA, 0) ATIVA FROM KORVA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = :ID_ENTIDADE");
    q.ParamByName("ID_ENTIDADE").SetAsFloat(IdEntidade);
    q.Open();
    return q.IsEmpty() ? 0 : int(Campo(q, "ATIVA"));
}

bool EntidadeConsultaSefaz(double IdEntidade) {
    if (IdEntidade == 0) return true;
    Consulta q;
    q.Linha("SELECT NVL(E.IGNORAR_CONSULTA_SEFAZ, 0) IGNORAR_CONSULTA_SEFAZ ")
        .Linha("  FROM KORVA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = :ID_ENTIDADE");
    q.ParamByName("ID_ENTIDADE").SetAsFloat(IdEntidade);
    q.Open();
    return q.IsEmpty() || Campo(q, "IGNORAR_CONSULTA_SEFAZ") == 0;
}

bool ConsultaSefazProcesso(std::string_view Processo, double CodigoEmpresa, double IdEntidade) {
    static const struct {
        const char* Processo;
        const char* Coluna;
    } kProcessos[] = {{"ENTIDADE", "CONSULTAR_SEFAZ_CADASTRO"},   {"PEDIDO", "CONSULTAR_SEFAZ_PEDIDO"},
                      {"ROMANEIO", "CONSULTAR_SEFAZ_ROMANEIO"},   {"EXPEDICAO", "CONSULTAR_SEFAZ_EXPEDICAO"},
                      {"FATSAIDA", "CONSULTAR_SEFAZ_FAT_SAIDA"},  {"OCORIGINACAO", "CONSULTAR_SEFAZ_OC_ORIGINACAO"},
                      {"FATORIGINACAO", "CONSULTAR_SEFAZ_FAT_ORIGINACAO"}};
    double empresa = CodigoEmpresa != 0 ? CodigoEmpresa : NumeroOuZero(RetornaEmpresa());
    Consulta q;
    q.Linha("SELECT NVL(CONSULTAR_SEFAZ_CADASTRO, 0) CONSULTAR_SEFAZ_CADASTRO, ")
        .Linha("       NVL(CONSULTAR_SEFAZ_PEDIDO, 0) CONSULTAR_SEFAZ_PEDIDO, ")
        .Linha("       NVL(CONSULTAR_SEFAZ_ROMANEIO, 0) CONSULTAR_SEFAZ_ROMANEIO, ")
        .Linha("       NVL(CONSULTAR_SEFAZ_EXPEDICAO, 0) CONSULTAR_SEFAZ_EXPEDICAO, ")
        .Linha("       NVL(CONSULTAR_SEFAZ_FAT_SAIDA, 0) CONSULTAR_SEFAZ_FAT_SAIDA, ")
        .Linha("       NVL(CONSULTAR_SEFAZ_OC_ORIGINACAO, 0) CONSULTAR_SEFAZ_OC_ORIGINACAO, ")
        .Linha("       NVL(CONSULTAR_SEFAZ_FAT_ORIGINACAO, 0) CONSULTAR_SEFAZ_FAT_ORIGINACAO ")
        .Linha("  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    q.Open();
    if (q.IsEmpty()) return false;
    for (const auto& p : kProcessos)
        if (Processo == p.Processo && Campo(q, p.Coluna) == 1) return EntidadeConsultaSefaz(IdEntidade);
    return false;
}

bool IntegracaoRecursoHabilitado(std::string_view NomeApi, std::string_view NomeRecurso) {
    Consulta q;
    q.Linha("SELECT COUNT(*) QTD ")
        .Linha("  FROM KORVA_MAT.INTEGRACAO_RECURSO IR, KORVA_MAT.INTEGRACAO_API IA ")
        .Linha(" WHERE IA.ID_INTEGRACAO_API = IR.ID_INTEGRACAO_API ")
        .Linha("   AND UPPER(IR.NOME_RECURSO) = UPPER(:NOME_RECURSO) ")
        .Linha("   AND INSTR(UPPER(IA.NOME), UPPER(:NOME_API)) > 0 ")
        .Linha("   AND IA.URL IS NOT NULL ");
    q.ParamByName("NOME_RECURSO").SetAsString(NomeRecurso);
    q.ParamByName("NOME_API").SetAsString(NomeApi);
    q.Open();
    return Campo(q, "QTD") > 0;
}

std::string RetornaRegiaoCliente(double CodigoCliente) {
    std::string uf;
    {
        Consulta q;
        q.Linha("SELECT UF FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
        q.ParamByName("CODIGO_CLIENTE").SetAsFloat(CodigoCliente);
        q.Open();
        if (!q.IsEmpty()) uf = rtl::Trim(q.FieldByName("UF").AsString());
    }
    if (uf.empty()) return {};
    Consulta q;
    q.Linha("SELECT CODIGO_REGIAO_UF FROM KORVA_MAT.ESTADO WHERE UF = :UF");
    q.ParamByName("UF").SetAsString(uf);
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName("CODIGO_REGIAO_UF").AsString();
}

int LiberacaoVencimentoPagar(std::string_view NumeroTitulo, std::string_view UsuarioLiberado, double CodigoEmpresa,
                             double CodigoFornecedor, rtl::TDateTime DataVencimento) {
    Consulta q;
    q.Linha("select korva_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, :codigo_fornecedor, "
            ":numero_titulo, :usuario_liberado, :data_vencimento) liberacao")
        .Linha("  from korva.dual");
    q.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
    q.ParamByName("codigo_fornecedor").SetAsFloat(CodigoFornecedor);
    q.ParamByName("numero_titulo").SetAsString(NumeroTitulo);
    q.ParamByName("usuario_liberado").SetAsString(UsuarioLiberado);
    q.ParamByName("data_vencimento").SetAsDateTime(DataVencimento);
    q.Open();
    return q.IsEmpty() ? 0 : int(Campo(q, "liberacao"));
}

std::string FormataNumeroTituloReceber(std::string_view NumeroTitulo, std::string_view Separador,
                                       std::string_view Formato, double CodigoEmpresa, double Parcela) {
    Consulta q;
    q.Linha("select korva_fin.pkg_titulo_receber.formatanumerotituloreceber(:p_codigo_empresa, :p_numero_titulo, "
            ":p_parcela, :p_separador, :p_formato) retorno")
        .Linha("  from korva.config_korva");
    q.ParamByName("p_codigo_empresa").SetAsFloat(CodigoEmpresa);
    q.ParamByName("p_numero_titulo").SetAsString(NumeroTitulo);
    q.ParamByName("p_parcela").SetAsFloat(Parcela);
    q.ParamByName("p_separador").SetAsString(Separador);
    q.ParamByName("p_formato").SetAsString(Formato);
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName("retorno").AsString();
}

}  // namespace U_KORVA
