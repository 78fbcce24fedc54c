#include "freight/bills/U_Fretes_CTRC.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "boundary/U_Impressao.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/Selecionadas.h"
#include "foundation/U_KORVA.h"
#include "freight/manifest/U_ManifestoCarga.h"
#include "freight/bills/U_Fretes_CTRC_Detalhe.h"
#include "freight/bills/U_Fretes_CTRC_Titulo.h"
#include "freight/bills/detail/Consultas.h"
#include "freight/bills/detail/Telas.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using freight_detail::ConfiguracaoUm;
using freight_detail::Consulta;
using freight_detail::Numero;
using freight_detail::Texto;
using vcl::Make;

TF_Fretes_CTRC* F_Fretes_CTRC = nullptr;

namespace {

constexpr const char* kSelecione = "ATENÇÃO: É necessário selecionar o(s) frete(s) !";

// The columns the edit screen writes: name, and how the insert passes it.
struct TColunaGravada {
    const char* Coluna;
    const char* Insercao;  // nullptr: the parameter of the same name
    bool SoInsercao = false;
};
const TColunaGravada kColunas[] = {
    {"ID_FRETE_CTRC", nullptr, true},
    {"CODIGO_EMPRESA", nullptr},
    {"NUMERO_CTRC", nullptr},
    {"SERIE", nullptr},
    {"DATA_EMISSAO", "TRUNC(:DATA_EMISSAO)"},
    {"DATA_RETORNO", nullptr},
    {"DATA_PREVISAO_ENTREGA", nullptr},
    {"QUEMPAGA", nullptr},
    {"TIPO_PRECO", nullptr},
    {"TIPO_VIAGEM", nullptr},
    {"TIPO_SERVICO", nullptr},
    {"TIPO_FRETE", nullptr},
    {"TIPO_CONHECIMENTO", nullptr},
    {"SITUACAO_CTE", nullptr},
    {"LIBERADO", nullptr, true},
    {"USUARIO_CANCELAMENTO", nullptr},
    {"CODIGO_FRETE", "NVL(:CODIGO_FRETE, 0)"},
    {"EMPRESA_ORIGEM_FRETE", nullptr},
    {"NOTA_PROPRIA", nullptr},
    {"ID_ENTIDADE_REMETENTE", nullptr},
    {"PROPRIEDADE_RURAL_REMETENTE", "NVL(:PROPRIEDADE_RURAL_REMETENTE, 0)"},
    {"ID_PROPRIEDADE_REMETENTE", nullptr},
    {"ID_ENTIDADE_DESTINATARIO", nullptr},
    {"PROPRIEDADE_RURAL_DESTINATARIO", "NVL(:PROPRIEDADE_RURAL_DESTINATARIO, 0)"},
    {"ID_PROPRIEDADE_DESTINATARIO", nullptr},
    {"ENDERECO_DESTINATARIO", nullptr},
    {"CIDADE_DESTINATARIO", nullptr},
    {"UF_DESTINATARIO", nullptr},
    {"ID_ENTIDADE_CONSIGNATARIO", nullptr},
    {"ENDERECO_CONSIGNATARIO", nullptr},
    {"CIDADE_CONSIGNATARIO", nullptr},
    {"UF_CONSIGNATARIO", nullptr},
    {"TRANSPORTADORA", nullptr},
    {"CODIGO_VEICULO", nullptr},
    {"MARCA_VEICULO", nullptr},
    {"PLACA", nullptr},
    {"UF_PLACA", ":UF_PLACA_V"},
    {"PLACA_CARRETA", nullptr},
    {"ID_CIDADE_PLACA", nullptr},
    {"CODIGO_MOTORISTA", nullptr},
    {"ID_VIAGEM_TRANSPORTADORA", nullptr},
    {"ID_CIDADE_COLETA", nullptr},
    {"ID_CIDADE_ENTREGA", nullptr},
    {"PESO_FRETE", nullptr},
    {"ID_PRECO_FRETE", nullptr},
    {"VALOR_SUBTOTAL", "NVL(:VALOR_SUBTOTAL, 0)"},
    {"VALOR_SEC_CAT", "NVL(:VALOR_SEC_CAT, 0)"},
    {"VALOR_DESPESAS", "NVL(:VALOR_DESPESAS, 0)"},
    {"VALOR_PEDAGIO", "NVL(:VALOR_PEDAGIO, 0)"},
    {"VALOR_OUTROS", "NVL(:VALOR_OUTROS, 0)"},
    {"BASE_CALCULO", "NVL(:BASE_CALCULO, 0)"},
    {"ALIQUOTA", "NVL(:ALIQUOTA, 0)"},
    {"VALOR_ICMS", "NVL(:VALOR_ICMS, 0)"},
    {"SITUACAO_TRIBUTACAO_ICMS", nullptr},
    {"ALIQUOTA_REDUCAO", nullptr},
    {"VALOR_TOTAL", "NVL(:VALOR_TOTAL, 0)"},
    {"CODIGO_NATUREZA_OPERACAO", "TRUNC(:CODIGO_NATUREZA_OPERACAO)"},
    {"ID_NATUREZA_CARGA", nullptr},
    {"QTDE_VOLUMES", nullptr},
    {"ESPECIE", nullptr},
    {"PESO_FATURA", nullptr},
    {"M3_LITROS", nullptr},
    {"TOTAL_FATURA", nullptr},
    {"UNIDADE_MEDIDA", nullptr},
    {"SEQUENCIAL_NOTA_SAIDA", nullptr},
    {"NOTA_SAIDA_TRANSPORTADA", nullptr},
    {"SERIE_NF_TRANSPORTADA", nullptr},
    {"EMISSAO_NF_TRANSPORTADA", nullptr},
    {"TOTAL_NF_TRANSPORTADA", nullptr},
    {"MODELO_NF_TRANSPORTADA", nullptr},
    {"NUMERO_RNTRC", nullptr},
    {"SEGURADORA", nullptr},
    {"NUMERO_APOLICE", nullptr},
    {"AVERBACAO", nullptr},
    {"RESPONSAVEL_SEGURO", nullptr},
    {"OBSERVACAO", nullptr},
};

// The parameter that a column's value comes from in both statements.
std::string Parametro(const TColunaGravada& c) {
    const std::string coluna = c.Coluna;
    return coluna == "UF_PLACA" ? ":UF_PLACA_V" : ":" + coluna;
}

void MontaGravacao(db::TUpdateSQL& upd) {
    std::string colunas, valores, atribuicoes;
    for (const auto& c : kColunas) {
        colunas += std::string(colunas.empty() ? "" : ", ") + c.Coluna;
        valores += std::string(valores.empty() ? "" : ", ") + (c.Insercao ? c.Insercao : Parametro(c));
        if (c.SoInsercao) continue;
        const std::string coluna = c.Coluna;
        std::string valor = Parametro(c);
        if (coluna == "DATA_EMISSAO" || coluna == "CODIGO_NATUREZA_OPERACAO") valor = "TRUNC(" + valor + ")";
        if (coluna == "CODIGO_FRETE") valor = "NVL(" + valor + ", 0)";
        atribuicoes += std::string(atribuicoes.empty() ? "" : ", ") + coluna + " = " + valor;
    }
    upd.InsertSQL().Add("insert /*PRG# 14960*/ into korva_pec.Frete_CTRC");
    upd.InsertSQL().Add("  (" + colunas + ")");
    upd.InsertSQL().Add("values");
    upd.InsertSQL().Add("  (" + valores + ")");
    upd.ModifySQL().Add("update /*PRG# 14960*/ korva_pec.Frete_CTRC");
    upd.ModifySQL().Add("set");
    upd.ModifySQL().Add("  " + atribuicoes + ", ALTERADO = :ALTERADO, USUARIO_ALTERACAO = :USUARIO_ALTERACAO");
    upd.ModifySQL().Add("where");
    upd.ModifySQL().Add("  ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC");
    upd.DeleteSQL().Add("delete /*PRG# 14960*/ from korva_pec.Frete_CTRC");
    upd.DeleteSQL().Add("where");
    upd.DeleteSQL().Add("  ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC");
}

// A title datum typed as text, as the generation passes it: a number in the
// module's format, or a float null when it is empty.
rtl::Variant NumeroOuNulo(const std::string& texto) {
    const std::string t = rtl::Trim(texto);
    return t.empty() ? rtl::Variant(rtl::Null) : rtl::Variant(rtl::StrToFloat(t));
}

}  // namespace

TF_Fretes_CTRC::TF_Fretes_CTRC(rtl::TComponent* AOwner) : TF_EntryGrid2(AOwner) {
    using namespace vcl;
    using Self = TF_Fretes_CTRC;
    SetName("F_Fretes_CTRC");
    SetCaption("Conhecimento de Transportes Rodoviário de Cargas");
    Width = 900;
    Height = 560;
    ClearOnFree(F_Fretes_CTRC);

    Q_Fretes = Consulta(
        this, "Q_Fretes",
        {"SELECT/*PRG# 5128*/ * FROM(",
         "SELECT FR.ID_FRETE_CTRC, FR.CODIGO_EMPRESA, FR.NUMERO_CTRC, FR.SERIE, TRUNC(FR.DATA_EMISSAO) DATA_EMISSAO,",
         "       FR.DATA_RETORNO, FR.DATA_PREVISAO_ENTREGA, FR.QUEMPAGA, FR.TIPO_PRECO, FR.TIPO_VIAGEM, FR.TIPO_SERVICO,",
         "       FR.TIPO_FRETE, FR.TIPO_CONHECIMENTO, FR.SITUACAO, FR.SITUACAO_CTE, FR.LIBERADO, FR.ALTERADO,",
         "       FR.USUARIO_ALTERACAO, FR.USUARIO_CANCELAMENTO, FR.DATA_INCLUSAO, FR.USUARIO_INCLUSAO, FR.CODIGO_FRETE,",
         "       FR.EMPRESA_ORIGEM_FRETE, FR.NOTA_PROPRIA,",
         "       FR.ID_ENTIDADE_REMETENTE, NVL(FR.PROPRIEDADE_RURAL_REMETENTE, 0) PROPRIEDADE_RURAL_REMETENTE,",
         "       FR.ID_PROPRIEDADE_REMETENTE, FR.ID_ENTIDADE_DESTINATARIO,",
         "       NVL(FR.PROPRIEDADE_RURAL_DESTINATARIO, 0) PROPRIEDADE_RURAL_DESTINATARIO, FR.ID_PROPRIEDADE_DESTINATARIO,",
         "       FR.ENDERECO_DESTINATARIO, FR.CIDADE_DESTINATARIO, FR.UF_DESTINATARIO, FR.ID_ENTIDADE_CONSIGNATARIO,",
         "       FR.ENDERECO_CONSIGNATARIO, FR.CIDADE_CONSIGNATARIO, FR.UF_CONSIGNATARIO,",
         "       FR.TRANSPORTADORA, FR.CODIGO_VEICULO, FR.MARCA_VEICULO, FR.PLACA, FR.UF_PLACA UF_PLACA_V, FR.PLACA_CARRETA,",
         "       FR.ID_CIDADE_PLACA, FR.CODIGO_MOTORISTA, FR.ID_VIAGEM_TRANSPORTADORA, FR.ID_CIDADE_COLETA,",
         "       FR.ID_CIDADE_ENTREGA, FR.PESO_FRETE, FR.ID_PRECO_FRETE, ROUND(FR.VALOR_SUBTOTAL, 2) VALOR_SUBTOTAL,",
         "       FR.VALOR_SEC_CAT, FR.VALOR_DESPESAS, FR.VALOR_PEDAGIO, FR.VALOR_OUTROS,",
         "       ROUND(FR.BASE_CALCULO, 2) BASE_CALCULO, FR.ALIQUOTA, FR.VALOR_ICMS, FR.SITUACAO_TRIBUTACAO_ICMS,",
         "       FR.ALIQUOTA_REDUCAO, ROUND(FR.VALOR_TOTAL, 2) VALOR_TOTAL,",
         "       DECODE(FR.CODIGO_NATUREZA_OPERACAO - TRUNC(FR.CODIGO_NATUREZA_OPERACAO), 0,",
         "              TRIM(TO_CHAR(FR.CODIGO_NATUREZA_OPERACAO, '9999')),",
         "              TRIM(TO_CHAR(FR.CODIGO_NATUREZA_OPERACAO, '9999.9'))) CODIGO_NATUREZA_OPERACAO,",
         "       FR.ID_NATUREZA_CARGA, FR.QTDE_VOLUMES, FR.ESPECIE, FR.PESO_FATURA, FR.M3_LITROS, FR.TOTAL_FATURA,",
         "       FR.UNIDADE_MEDIDA, FR.SEQUENCIAL_NOTA_SAIDA,",
         "       NVL(NVL(FR.NOTA_SAIDA_TRANSPORTADA,NS.NOTA_SAIDA),0) NOTA_SAIDA_TRANSPORTADA,",
         "       FR.SERIE_NF_TRANSPORTADA, FR.EMISSAO_NF_TRANSPORTADA, FR.TOTAL_NF_TRANSPORTADA, FR.MODELO_NF_TRANSPORTADA,",
         "       FR.SEQUENCIAL_NOTA_ENTRADA, FR.SEQUENCIAL_NOTA_SAIDA_FRETE,",
         "       FR.NUMERO_RNTRC, FR.SEGURADORA, FR.NUMERO_APOLICE, FR.AVERBACAO, FR.RESPONSAVEL_SEGURO, FR.OBSERVACAO,",
         "       ER.NOME NOME_REMETENTE, ER.CIDADE CID_REMETENTE, ER.UF UF_REMETENTE, ER.CPF_CNPJ CPF_CNPJ_REMETENTE,",
         "       ER.INSCRICAO_ESTADUAL RG_INSC_REMETENTE, ER.ENDERECO || ' ' || ER.NUMERO END_REMETENTE,",
         "       ED.NOME NOME_DESTINATARIO, ED.CIDADE CID_DESTIN, ED.UF UF_DESTIN, ED.CPF_CNPJ CPF_CNPJ_DESTINATARIO,",
         "       ED.INSCRICAO_ESTADUAL RG_INSC_DESTINATARIO, ED.ENDERECO || ' ' || ED.NUMERO END_DESTIN,",
         "       EC.NOME NOME_CONSIGNATARIO, EC.CPF_CNPJ CPF_CNPJ_CONSIGNATARIO, EC.INSCRICAO_ESTADUAL RG_INSC_CONSIGNATARIO,",
         "       CC.DESCRICAO CIDADE_COLETA, CC.UF UF_COLETA, CE.DESCRICAO CIDADE_ENTREGA, CE.UF UF_ENTREGA,",
         "       CP.DESCRICAO CIDADE_PLACA, CP.UF UF_PLACA,",
         "       NS.CODIGO_EMPRESA EMPRESA_NOTA, NS.NOTA_SAIDA, NS.SEQUENCIAL_ROMANEIO,",
         "       NC.DESCRICAO DESCRICAO_NATUREZA,",
         "       DECODE(FR.QUEMPAGA, 0, 'Pago',1, 'A Pagar',3,'Pago por') PAGO_PAGAR,",
         "       TR.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, TR.ENDERECO || ' ' || TR.NUMERO ENDERECO_TRANSPORTADORA,",
         "       TR.CIDADE CIDADE_TRANSPORTADORA, TR.CGC CGC_TRANSPORTADORA, TR.TELEFONE TELEFONE_TRANSPORTADORA,",
         "       FU.NOME NOME_MOTORISTA, FU.CNH CNH_MOTORISTA, EFU.CPF_CNPJ CPF_MOTORISTA,",
         "       EFU.INSCRICAO_ESTADUAL RG_MOTORISTA, EFU.FONE FONE_MOTORISTA,",
         "       SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(EQ.CODIGO_EQUIPAMENTO),1,30) DESCRICAO_VEICULO,",
         "       DECODE(FR.UNIDADE_MEDIDA,0,'M3',1,'KG',2,'TON',3,'UNIDADE',4,'LITROS') DESCRICAO_UNIDADE",
         "  FROM KORVA_PEC.FRETE_CTRC FR, KORVA_VEN.ENTIDADE ER, KORVA_VEN.ENTIDADE ED, KORVA_VEN.ENTIDADE EC,",
         "       KORVA_PEC.NATUREZA_CARGA NC, KORVA_FIN.CIDADE CC, KORVA_FIN.CIDADE CE, KORVA_FIN.CIDADE CP,",
         "       KORVA_MAT.NOTA_SAIDA NS, KORVA_FIS.SITUACAO_TRIBUTARIA TRI, KORVA_VEN.TRANSPORTADORA TR,",
         "       KORVA_RH.FUNCIONARIO FU, KORVA_VEN.ENTIDADE EFU, KORVA_FRO.EQUIPAMENTO EQ",
         " WHERE ER.ID_ENTIDADE                = FR.ID_ENTIDADE_REMETENTE",
         "   AND ED.ID_ENTIDADE                = FR.ID_ENTIDADE_DESTINATARIO",
         "   AND NC.ID_NATUREZA_CARGA          = FR.ID_NATUREZA_CARGA",
         "   AND CC.ID_CIDADE                  = FR.ID_CIDADE_COLETA",
         "   AND CE.ID_CIDADE                  = FR.ID_CIDADE_ENTREGA",
         "   AND EC.ID_ENTIDADE(+)             = FR.ID_ENTIDADE_CONSIGNATARIO",
         "   AND NS.SEQUENCIAL_NOTA_SAIDA(+)   = FR.SEQUENCIAL_NOTA_SAIDA",
         "   AND CP.ID_CIDADE(+)               = FR.ID_CIDADE_PLACA",
         "   AND TRI.CODIGO_SITUACAO_TRIBUTARIA(+) = FR.SITUACAO_TRIBUTACAO_ICMS",
         "   AND TR.SEQUENCIAL_TRANSPORTADORA(+) = FR.TRANSPORTADORA",
         "   AND FU.CODIGO_FUNCIONARIO(+)      = FR.CODIGO_MOTORISTA",
         "   AND EFU.ID_ENTIDADE(+)            = FU.ID_ENTIDADE",
         "   AND EQ.CODIGO_EQUIPAMENTO(+)      = FR.CODIGO_VEICULO",
         "   AND FR.CODIGO_EMPRESA             = :EMPRESA",
         "   AND FR.SITUACAO IN (:Pendentes, :Impressos, :Cancelados)",
         "   AND FR.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL",
         " ORDER BY FR.NUMERO_CTRC, FR.DATA_EMISSAO",
         ")"});
    Q_Fretes->ParamByName("EMPRESA").DataType = db::ftFloat;
    for (const char* p : {"Pendentes", "Impressos", "Cancelados"}) Q_Fretes->ParamByName(p).DataType = db::ftString;
    for (const char* p : {"DATA_INICIAL", "DATA_FINAL"}) Q_Fretes->ParamByName(p).DataType = db::ftDate;
    Q_Fretes->SetCachedUpdates(true);
    upd_Fretes = Make<db::TUpdateSQL>(this, "upd_Fretes");
    MontaGravacao(*upd_Fretes);
    Q_Fretes->SetUpdateObject(upd_Fretes);
    DS_Fretes = Make<db::TDataSource>(this, "DS_Fretes");
    DS_Fretes->SetDataSet(Q_Fretes);

    Q_Empresa = freight_detail::ConsultaEmpresas(this);
    DS_Empresa = Make<db::TDataSource>(this, "DS_Empresa");
    DS_Empresa->SetDataSet(Q_Empresa);
    Q_Parametros = Consulta(
        this, "Q_Parametros",
        {"SELECT /*PRG# 14960*/ P.FORNECEDOR_TITULO_FRETE, F.ID_ENTIDADE, P.SERIE, P.OBSERVACAO_CTRC,",
         "       P.ICMS_PAGO_TOMADOR, P.ESPECIE_NOTA_FRETE, P.SERIE_NOTA_FRETE, P.CONTROLA_CTRC_EMPRESA,",
         "       P.UTILIZA_CTE, P.IDENTIFICACAO_AMBIENTE_CTE, P.SERIE_CTE",
         "  FROM KORVA_VEN.PARAMETROS P, KORVA_MAT.FORNECEDOR F", " WHERE P.FORNECEDOR_FRETE = F.CODIGO_FORNECEDOR",
         "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    Q_Parametros->ParamByName("CODIGO_EMPRESA").DataType = db::ftFloat;
    Q_LiberaCTRC = Consulta(this, "Q_LiberaCTRC",
                            {"UPDATE /*PRG# 14960*/ KORVA_PEC.FRETE_CTRC", "SET SITUACAO = 'P'", ", ALTERADO = 1",
                             "WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"});
    Q_LiberaCTRC->ParamByName("ID_FRETE_CTRC").DataType = db::ftFloat;
    Q_Verifica_Coligada = Consulta(
        this, "Q_Verifica_Coligada",
        {"SELECT /*PRG# 14960*/ FR.ID_FRETE_CTRC", "  FROM KORVA_PEC.FRETE_CTRC FR, KORVA_VEN.ENTIDADE E",
         " WHERE FR.ID_FRETE_CTRC = :id_frete_ctrc",
         "   AND E.ID_ENTIDADE = decode(fr.quempaga,0,fr.id_entidade_remetente,fr.id_entidade_destinatario)",
         "   AND EXISTS (SELECT 1 FROM KORVA_FIS.EMPRESA EM",
         "                WHERE translate(e.cpf_cnpj,'0123456789./-','0123456789') = "
         "translate(em.cgc,'0123456789./-','0123456789'))",
         "   AND EXISTS (SELECT 1",
         "                 FROM KORVA_VEN.PARAMETROS P, KORVA_MAT.FORNECEDOR F, KORVA_VEN.ENTIDADE EF,",
         "                      KORVA_FIS.EMPRESA EM",
         "                WHERE P.CODIGO_EMPRESA = FR.CODIGO_EMPRESA",
         "                  AND F.CODIGO_FORNECEDOR = P.FORNECEDOR_TITULO_FRETE",
         "                  AND EF.ID_ENTIDADE = F.ID_ENTIDADE",
         "                  AND translate(ef.cpf_cnpj,'0123456789./-','0123456789') = "
         "translate(em.cgc,'0123456789./-','0123456789'))"});
    Q_Verifica_Coligada->ParamByName("id_frete_ctrc").DataType = db::ftFloat;
    Q_Terceiros = Consulta(
        this, "Q_Terceiros",
        {"SELECT /*PRG# 14960*/ FR.ID_FRETE_CTRC", "  FROM KORVA_PEC.FRETE_CTRC FR, KORVA_VEN.PARAMETROS P",
         " WHERE FR.ID_FRETE_CTRC = :id_frete_ctrc", "   AND P.CODIGO_EMPRESA = FR.CODIGO_EMPRESA",
         "   AND p.gerar_receber_frete_terceiro = 1", "   AND not exists (SELECT 1",
         "                     FROM KORVA_VEN.ENTIDADE E, KORVA_FIS.EMPRESA EM",
         "                    WHERE E.ID_ENTIDADE = decode(fr.quempaga,0,fr.id_entidade_remetente,"
         "fr.id_entidade_destinatario)",
         "                      AND translate(e.cpf_cnpj,'0123456789./-','0123456789') = "
         "translate(em.cgc,'0123456789./-','0123456789'))"});
    Q_Terceiros->ParamByName("id_frete_ctrc").DataType = db::ftFloat;

    Q_PropriedadeRural = Consulta(
        this, "Q_PropriedadeRural",
        {"SELECT /*PRG# 14960*/ PR.NOME \"Propriedade\", CI.DESCRICAO \"Cidade\", CI.UF \"UF\",",
         "       PR.ENDERECO \"Endereco\", PR.INSCRICAO_PRODUTOR \"Inscricao\",",
         "       nvl(pr.cnpj_propriedade, en.cpf_cnpj) \"CPF\"",
         "  FROM KORVA_PEC.PROPRIEDADE_RURAL PR, KORVA_FIN.CEP CE, KORVA_FIN.CIDADE CI, KORVA_PEC.PECUARISTA PE,",
         "       KORVA_VEN.ENTIDADE EN", " WHERE PR.ID_PROPRIEDADE_RURAL = :Propriedade",
         "   AND CE.CEP(+) = PR.CEP", "   AND CI.ID_CIDADE(+) = CE.CODIGO_CIDADE",
         "   AND PE.ID_PECUARISTA(+) = PR.ID_PECUARISTA", "   AND EN.ID_ENTIDADE(+) = PE.ID_ENTIDADE"});
    Q_PropriedadeRural->ParamByName("Propriedade").DataType = db::ftFloat;
    Q_Relatorio = Consulta(
        this, "Q_Relatorio",
        {"SELECT /*PRG# 14960*/ F.NUMERO_CTRC, 'U' Serie_Conhecimento, N.NOTA_SAIDA, N.SERIE serie_nota, N.VALOR_TOTAL,",
         "       F.PLACA, M.NUMERO_MANIFESTO, M.ID_MANIFESTO_CARGA, C.RAZAO_SOCIAL CLIENTE, E.RAZAO_SOCIAL EMPRESA,",
         "       M.OBSERVACAO, E.CIDADE CIDADE_EMPRESA",
         "  FROM KORVA_PEC.FRETE_CTRC F, KORVA_MAT.NOTA_SAIDA N, KORVA_FIS.EMPRESA E, KORVA_FIN.CLIENTE C,",
         "       KORVA_PEC.MANIFESTO_CARGA M, KORVA_PEC.ITEM_MANIFESTO_CARGA I",
         " WHERE I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA",
         "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA", "   AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
         "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE", "   AND M.ID_FRETE_CTRC = F.ID_FRETE_CTRC",
         "   AND F.ID_FRETE_CTRC = :ID_FRETE_CTRC"});
    Q_Relatorio->ParamByName("ID_FRETE_CTRC").DataType = db::ftFloat;
    Q_Imprime = Consulta(this, "Q_Imprime",
                         {"UPDATE /*PRG# 14960*/ KORVA_PEC.MANIFESTO_CARGA", "SET SITUACAO = 'I'",
                          "WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"});
    Q_Imprime->ParamByName("ID_FRETE_CTRC").DataType = db::ftFloat;

    // Both print on the form feeder: Epson, LPT1, 6 lines per inch,
    // accents transliterated, the custom model's ESC/P codes.
    auto impressora = [&](const char* nome, const char* titulo, const char* setup, rdprint::TSize fonte) {
        auto* rd = Make<rdprint::TRDprint>(this, nome).Get();
        rd->TitulodoRelatorio = titulo;
        rd->CaptionSetup = setup;
        rd->PortaComunicacao = "LPT1";
        rd->TamanhoQteLPP = rdprint::Seis;
        rd->FonteTamanhoPadrao = fonte;
        rd->Acentuacao = rdprint::Transliterate;
        rd->Impressora = rdprint::Personalizado;
        rd->ModeloPersonalizado = {"Modelo Personalizado - (Epson)",
                                   rdprint::CodigosDecimais("27 48"),
                                   rdprint::CodigosDecimais("27 50"),
                                   rdprint::CodigosDecimais("12"),
                                   rdprint::CodigosDecimais("27 67 66"),
                                   rdprint::CodigosDecimais("27 69"),
                                   rdprint::CodigosDecimais("27 52"),
                                   rdprint::CodigosDecimais("27 45 49"),
                                   rdprint::CodigosDecimais("27 14"),
                                   rdprint::CodigosDecimais("18 27 80"),
                                   rdprint::CodigosDecimais("18 27 77"),
                                   rdprint::CodigosDecimais("27 80 27 15"),
                                   rdprint::CodigosDecimais("27 77 27 15"),
                                   rdprint::CodigosDecimais("27 80 18 20 27 53 27 70 27 45 48"),
                                   rdprint::CodigosDecimais("27 64")};
        return rd;
    };
    RDprint1 = impressora("RDprint1", "Emissão dos Fretes", "Configuração", rdprint::S10cpp);
    RDprint = impressora("RDprint", "Gerado por RDprint", "Rdprint Setup", rdprint::S20cpp);
    // The manifest list goes to the printer; its preview, opened only from
    // the set-up, has no print button.
    RDprint->OpcoesPreview.Preview = false;
    RDprint->OpcoesPreview.BotaoImprimir = rdprint::Invisivel;

    // ---- the filter panel ---------------------------------------------------------
    Panel_Filtro = Make<TPanel>(this, this, "Panel_Filtro").Align(alTop).Height(52);
    DBLookupComboBox1 = freight_detail::CaixaEmpresa(this, Panel_Filtro, DS_Empresa);
    Label_Periodo = Make<TLabel>(this, Panel_Filtro, "Label_Periodo").Caption("Período de Emissão").Bounds(350, 6, 120, 13);
    DedureDateTimeEdit1 = Make<TDateTimePicker>(this, Panel_Filtro, "DedureDateTimeEdit1").Bounds(350, 22, 95, 21);
    Label_A = Make<TLabel>(this, Panel_Filtro, "Label_A").Caption("a").Bounds(450, 25, 8, 13);
    DedureDateTimeEdit2 = Make<TDateTimePicker>(this, Panel_Filtro, "DedureDateTimeEdit2").Bounds(462, 22, 95, 21);
    cbPendentes = Make<TCheckBox>(this, Panel_Filtro, "cbPendentes").Caption("Pendentes").Bounds(575, 6, 90, 17);
    cbImpressos = Make<TCheckBox>(this, Panel_Filtro, "cbImpressos").Caption("Impressos").Bounds(575, 28, 90, 17);
    cbCancelados = Make<TCheckBox>(this, Panel_Filtro, "cbCancelados").Caption("Cancelados").Bounds(670, 6, 90, 17);
    cbPendentes->SetChecked(true);

    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alClient);
    DBGrid1->SetDataSource(DS_Fretes);
    DBGrid1->ReadOnly = true;
    DBGrid1->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect,
                         dgConfirmDelete, dgCancelOnExit, dgMultiSelect});
    freight_detail::Colunas(*DBGrid1, {{"NUMERO_CTRC", "Número", 70},
                                       {"DATA_EMISSAO", "Emissão", 80},
                                       {"NOME_REMETENTE", "Remetente", 200},
                                       {"NOME_DESTINATARIO", "Destinatário", 200},
                                       {"PESO_FRETE", "Peso Frete", 80},
                                       {"VALOR_TOTAL", "Valor Total", 90},
                                       {"PAGO_PAGAR", "Tipo", 60},
                                       {"SEQUENCIAL_ROMANEIO", "Romaneio", 70}});

    // ---- the toolbar: the base's buttons, then the life cycle's ---------------------
    B_Print->SetEnabled(true);
    B_Print->Hint = "Imprime o Frete";
    auto botao = [&](const char* nome, const char* caption, const char* dica, int largura) {
        TSpeedButton* b = Make<TSpeedButton>(this, ToolBar1, nome).Caption(caption).Size(largura, 26).Hint(dica);
        return b;
    };
    B_Visualiza = botao("B_Visualiza", "&Visualiza", "Visualiza o frete", 70);
    B_Cancela = botao("B_Cancela", "&Cancelar", "Cancela o(s) frete(s) selecionado(s)", 70);
    B_Libera = botao("B_Libera", "&Liberar", "Volta o(s) frete(s) para a situação pendente", 70);
    b_liberar_emissao = botao("b_liberar_emissao", "Libera&r p/ Emissão", "Libera o CTRC para emissão do CT-e", 130);
    SpeedButton1 = botao("SpeedButton1", "&Manifesto", "Emite o manifesto de carga do frete", 80);
    SpeedButton2 = botao("SpeedButton2", "&Imprime Manifesto", "Imprime o manifesto de carga do frete", 120);

    OnCreate = rtl::Bind(this, &Self::FormCreate);
    OnShow = rtl::Bind(this, &Self::FormShow);
    B_Novo->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    B_Altera->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    B_Exclui->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    B_Print->OnClick = rtl::Bind(this, &Self::B_PrintClick);
    B_Visualiza->OnClick = rtl::Bind(this, &Self::B_PrintClick);
    B_Cancela->OnClick = rtl::Bind(this, &Self::B_CancelaClick);
    B_Libera->OnClick = rtl::Bind(this, &Self::B_LiberaClick);
    b_liberar_emissao->OnClick = rtl::Bind(this, &Self::b_liberar_emissaoClick);
    SpeedButton1->OnClick = rtl::Bind(this, &Self::SpeedButton1Click);
    SpeedButton2->OnClick = rtl::Bind(this, &Self::SpeedButton2Click);
    cbPendentes->OnClick = rtl::Bind(this, &Self::cbPendentesClick);
    cbImpressos->OnClick = rtl::Bind(this, &Self::cbImpressosClick);
    cbCancelados->OnClick = rtl::Bind(this, &Self::cbCanceladosClick);
    DBLookupComboBox1->OnCloseUp = rtl::Bind(this, &Self::DBLookupComboBox1CloseUp);
    DBLookupComboBox1->OnExit = rtl::Bind(this, &Self::DBLookupComboBox1Exit);
    DedureDateTimeEdit2->OnExit = rtl::Bind(this, &Self::DedureDateTimeEdit2Exit);
    DBGrid1->OnDrawColumnCell = rtl::Bind(this, &Self::DBGrid1DrawColumnCell);
    DBGrid1->OnDblClick = rtl::Bind(this, &Self::DBGrid1DblClick);
    DBGrid1->OnTitleClick = rtl::Bind(this, &Self::DBGrid1TitleClick);
    Q_Fretes->AfterOpen = rtl::Bind(this, &Self::Q_FretesAfterOpen);
    Q_Fretes->AfterScroll = rtl::Bind(this, &Self::Q_FretesAfterScroll);
    Q_Fretes->AfterInsert = rtl::Bind(this, &Self::Q_FretesAfterInsert);
    Q_Fretes->BeforePost = rtl::Bind(this, &Self::Q_FretesBeforePost);
}

// ---- show and filter ------------------------------------------------------------------

void TF_Fretes_CTRC::FormCreate(rtl::TObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = Q_Fretes;
    editar_frete = false;
}

double TF_Fretes_CTRC::Empresa() const {
    const rtl::Variant v = DBLookupComboBox1->KeyValue();
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

// The city of the company in the box. The list's cursor is not trusted: a
// browse opened for another company's loading list reopens the list on its
// first row.
std::string TF_Fretes_CTRC::CidadeEmpresa() {
    if (!Q_Empresa->Active() || !Q_Empresa->Locate("CODIGO_EMPRESA", rtl::Variant(Empresa()))) return "";
    return Q_Empresa->FieldByName("CIDADE").AsString();
}

void TF_Fretes_CTRC::ReabreParametros() {
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
    Q_Parametros->Open();
}

void TF_Fretes_CTRC::FormShow(rtl::TObject* Sender) {
    // The base opens the main query: its parameters first, so that a
    // caller's prepared query reopens as it stands.
    if (!editar_frete && !Q_Fretes->Active()) {
        Q_Fretes->ParamByName("EMPRESA").SetAsFloat(0);
        for (const char* p : {"Pendentes", "Impressos", "Cancelados"}) Q_Fretes->ParamByName(p).SetAsString(" ");
        for (const char* p : {"DATA_INICIAL", "DATA_FINAL"}) Q_Fretes->ParamByName(p).SetAsDate(0);
    }
    TF_EntryGrid2::FormShow(Sender);
    Q_Empresa->Close();
    Q_Empresa->Open();
    if (!editar_frete) {
        DBLookupComboBox1->SetKeyValue(U_KORVA::RetornaEmpresa());
        const rtl::TDateTime hoje = rtl::DateOf(U_KORVA::RetornaDataServidor());
        DedureDateTimeEdit1->SetDate(hoje);
        DedureDateTimeEdit2->SetDate(hoje);
    }
    ReabreParametros();
    b_liberar_emissao->SetVisible(Numero(*Q_Parametros, "UTILIZA_CTE") == 1);
    FiltrarTipo();
}

void TF_Fretes_CTRC::FiltrarTipo() {
    Q_Fretes->Close();
    Q_Fretes->ParamByName("Pendentes").SetAsString(cbPendentes->Checked() ? "P" : " ");
    Q_Fretes->ParamByName("Impressos").SetAsString(cbImpressos->Checked() ? "I" : " ");
    Q_Fretes->ParamByName("Cancelados").SetAsString(cbCancelados->Checked() ? "C" : " ");
    Q_Fretes->ParamByName("EMPRESA").SetAsFloat(Empresa());
    Q_Fretes->ParamByName("DATA_INICIAL").SetAsDate(rtl::DateOf(DedureDateTimeEdit1->Date()));
    Q_Fretes->ParamByName("DATA_FINAL").SetAsDate(rtl::DateOf(DedureDateTimeEdit2->Date()));
    Q_Fretes->Open();
}

void TF_Fretes_CTRC::cbPendentesClick(rtl::TObject*) { FiltrarTipo(); }
void TF_Fretes_CTRC::cbImpressosClick(rtl::TObject*) { FiltrarTipo(); }
void TF_Fretes_CTRC::cbCanceladosClick(rtl::TObject*) { FiltrarTipo(); }
void TF_Fretes_CTRC::DBLookupComboBox1CloseUp(rtl::TObject*) { FiltrarTipo(); }
void TF_Fretes_CTRC::DedureDateTimeEdit2Exit(rtl::TObject*) { FiltrarTipo(); }
void TF_Fretes_CTRC::DBLookupComboBox1Exit(rtl::TObject*) { ReabreParametros(); }

void TF_Fretes_CTRC::Q_FretesAfterOpen(db::TDataSet& DataSet) {
    for (const char* c : {"VALOR_TOTAL", "PESO_FRETE", "TOTAL_NF_TRANSPORTADA"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(c))) f->DisplayFormat = ",0.00";
    AtualizaBotoes();
}

void TF_Fretes_CTRC::Q_FretesAfterScroll(db::TDataSet&) { AtualizaBotoes(); }

void TF_Fretes_CTRC::AtualizaBotoes() {
    // The company's parameters decide the table; the first opening by the
    // base comes before them and leaves the buttons as made.
    if (!Q_Parametros->Active()) return;
    const bool vazio = !Q_Fretes->Active() || Q_Fretes->IsEmpty();
    const std::string situacao = vazio ? "" : Texto(*Q_Fretes, "SITUACAO");
    const bool pendente = situacao == "P";
    B_Exclui->SetEnabled(!NO_Delete && pendente);
    Exclui1->SetEnabled(B_Exclui->Enabled());
    if (vazio || Numero(*Q_Fretes, "LIBERADO") != 1) {
        b_liberar_emissao->SetCaption("Libera&r p/ Emissão");
        b_liberar_emissao->SetEnabled(true);
    } else {
        b_liberar_emissao->SetCaption("Libera&r p/ Alteração");
        b_liberar_emissao->SetEnabled(Texto(*Q_Fretes, "SITUACAO_CTE") == "D");
    }
    const bool cte = Numero(*Q_Parametros, "UTILIZA_CTE") == 1;
    const bool producao = Numero(*Q_Parametros, "IDENTIFICACAO_AMBIENTE_CTE") == 1;
    auto ciclo = [&] {
        B_Print->SetEnabled(pendente);
        B_Libera->SetEnabled(!vazio && !pendente);
        for (vcl::TSpeedButton* b : {B_Cancela, SpeedButton1, SpeedButton2}) b->SetEnabled(situacao == "I");
    };
    if (!cte) {
        ciclo();
        B_Visualiza->SetEnabled(true);
        return;
    }
    b_liberar_emissao->SetEnabled(true);
    if (!producao) {
        ciclo();
        return;
    }
    for (vcl::TSpeedButton* b : {B_Visualiza, B_Cancela, B_Libera, SpeedButton1, SpeedButton2}) b->SetEnabled(false);
}

// ---- the grid ---------------------------------------------------------------------------

// A selected row is white; otherwise the bill's situation colours it.
void TF_Fretes_CTRC::DBGrid1DrawColumnCell(rtl::TObject*, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                                           vcl::TGridDrawState State) {
    freight_detail::DesenhaPorSituacao(*DBGrid1, Texto(*Q_Fretes, "SITUACAO"), "P", Rect, DataCol, Column, State);
}

void TF_Fretes_CTRC::DBGrid1DblClick(rtl::TObject*) {
    if (B_Altera->Enabled()) B_NovoClick(B_Altera);
}

void TF_Fretes_CTRC::DBGrid1TitleClick(vcl::TColumn* Column) { OnCliqueTitulo(Column); }

// ---- new, change, delete ------------------------------------------------------------------

void TF_Fretes_CTRC::B_NovoClick(rtl::TObject* Sender) {
    if (Sender == B_Exclui || Sender == Exclui1) {
        ExcluirFretes();
        return;
    }
    // The edit screen lives for this one action.
    std::unique_ptr<TF_Fretes_CTRC_Detalhe> detalhe(new TF_Fretes_CTRC_Detalhe(this));
    if (Sender == B_Novo || Sender == Novo1)
        detalhe->NovoRegistro(Q_Fretes);
    else
        detalhe->AlteraRegistro(Q_Fretes);
}

std::optional<std::vector<double>> TF_Fretes_CTRC::ConfereSelecionados(
    const char* acao, const char* feito, const std::function<const char*(const std::string&, bool)>& recusa) {
    // The stored row decides: a print through a configured routine leaves
    // the list as it was read, the bill shown pending.
    std::vector<double> ids;
    std::string recusado;
    const char* motivo = nullptr;
    db::TQuery guardado;
    guardado.SetDatabaseName("Data_Base");
    guardado.SQL().Add(
        "SELECT SITUACAO, LIBERADO, SEQUENCIAL_NOTA_SAIDA_FRETE, SEQUENCIAL_NOTA_ENTRADA"
        " FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC");
    foundation::PercorreSelecionadas(*DBGrid1, *Q_Fretes, [&] {
        ids.push_back(Numero(*Q_Fretes, "ID_FRETE_CTRC"));
        if (motivo) return true;
        guardado.Close();
        guardado.ParamByName("ID_FRETE_CTRC").SetAsFloat(ids.back());
        guardado.Open();
        const std::string situacao =
            guardado.Eof() ? Texto(*Q_Fretes, "SITUACAO") : rtl::Trim(guardado.FieldByName("SITUACAO").AsString());
        const bool gerado = !guardado.Eof() && (guardado.FieldByName("LIBERADO").AsFloat() == 1 ||
                                                !guardado.FieldByName("SEQUENCIAL_NOTA_SAIDA_FRETE").IsNull() ||
                                                !guardado.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull());
        motivo = recusa(situacao, gerado);
        if (motivo) recusado = Texto(*Q_Fretes, "NUMERO_CTRC");
        return true;
    });
    if (!motivo) return ids;
    vcl::MessageDlg(std::string("Não é possível ") + acao + " o CTRC " + recusado + ", pois ele " + motivo +
                        "!\rNenhum frete foi " + feito + ".",
                    vcl::mtError, {vcl::mbOK});
    return std::nullopt;
}

void TF_Fretes_CTRC::ExcluirFretes() {
    // A bill that is not pending, or one released for issue (still pending,
    // but with its invoice and titles generated), keeps documents only the
    // package can undo, so the delete is refused whole.
    const std::optional<std::vector<double>> ids =
        ConfereSelecionados("excluir", "excluído", [](const std::string& situacao, bool gerado) -> const char* {
            if (situacao != "P") return "não está pendente";
            if (gerado) return "está liberado para emissão";
            return nullptr;
        });
    if (!ids) return;
    if (vcl::MessageDlg("Deseja excluir registro?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    db::TDatabase* banco = Q_Fretes->Database();
    if (banco && !banco->InTransaction()) banco->StartTransaction();
    try {
        for (double id : *ids) {
            if (!Q_Fretes->Locate("ID_FRETE_CTRC", rtl::Variant(id))) continue;
            Q_Fretes->Delete();
            Q_Fretes->ApplyUpdates();
            if (banco && banco->InTransaction()) banco->Commit();
            // a committed delete leaves the cache: the next row's apply must not
            // send it again, nor a later failure put the bill back on the list
            Q_Fretes->CommitUpdates();
        }
    } catch (...) {
        if (banco && banco->InTransaction()) banco->Rollback();
        Q_Fretes->CancelUpdates();
        throw;
    }
    Q_Fretes->CommitUpdates();
}

// ---- the package calls --------------------------------------------------------------------

bool TF_Fretes_CTRC::SemSelecao(const char* mensagem) {
    if (DBGrid1->SelectedRows.Count() > 0) return false;
    vcl::MessageDlg(mensagem, vcl::mtInformation, {vcl::mbOK});
    return true;
}

// One call of the freight package, committed by its own block.
void TF_Fretes_CTRC::ExecutaBloco(const char* chamada, double id) {
    auto q = freight_detail::Nova({" begin ", chamada, " commit; ", " end; "});
    q->ParamByName("id_frete_ctrc").DataType = db::ftFloat;
    q->ParamByName("id_frete_ctrc").SetAsFloat(id);
    q->ExecSQL();
}

void TF_Fretes_CTRC::B_CancelaClick(rtl::TObject*) {
    if (vcl::MessageDlg("Deseja Realmente Cancelar o CTRC ???", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) !=
        vcl::mrYes)
        return;
    if (SemSelecao(kSelecione)) return;
    // Only a printed bill is cancelled: the button follows the current row,
    // the selection may hold others, and then nothing is cancelled.
    const std::optional<std::vector<double>> ids =
        ConfereSelecionados("cancelar", "cancelado", [](const std::string& situacao, bool) -> const char* {
            if (situacao == "C") return "já está cancelado";
            if (situacao != "I") return "não está impresso";
            return nullptr;
        });
    if (!ids) return;
    for (double id : *ids) ExecutaBloco(" korva_pec.pkg_frete_ctrc.cancela_frete(:id_frete_ctrc); ", id);
    FiltrarTipo();
}

void TF_Fretes_CTRC::B_LiberaClick(rtl::TObject*) {
    if (SemSelecao(kSelecione)) return;
    if (vcl::MessageDlg("Deseja Voltar o Frete para a Situação Pendente ???", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    foundation::PercorreSelecionadas(*DBGrid1, *Q_Fretes, [&] {
        const double id = Numero(*Q_Fretes, "ID_FRETE_CTRC");
        ExecutaBloco(" korva_pec.pkg_frete_ctrc.desfazer_nota(:id_frete_ctrc); ", id);
        Q_LiberaCTRC->ParamByName("ID_FRETE_CTRC").SetAsFloat(id);
        Q_LiberaCTRC->ExecSQL();
        return true;
    });
    FiltrarTipo();
}

void TF_Fretes_CTRC::b_liberar_emissaoClick(rtl::TObject*) {
    if (b_liberar_emissao->Caption() == "Libera&r p/ Emissão") {
        if (Q_Fretes->IsEmpty()) return;
        auto notas = freight_detail::Nova({" SELECT /*PRG# 5129*/ T.MODELO_NF,   ",
                                           "        DECODE(T.MODELO_NF, '55', 'NFe', 'NF Modelo 1A')MODELO_DESCRICAO",
                                           "   FROM KORVA_PEC.FRETE_CTRC_NOTA T",
                                           "  WHERE T.ID_FRETE_CTRC = :ID_FRETE_CTRC"});
        notas->ParamByName("ID_FRETE_CTRC").SetAsFloat(Numero(*Q_Fretes, "ID_FRETE_CTRC"));
        notas->Open();
        if (notas->IsEmpty()) {
            vcl::MessageDlg(
                "Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!",
                vcl::mtError, {vcl::mbOK});
            return;
        }
        ReiniciaDadosTitulos();
        // Each bill generated for issue is marked released, so that none of
        // them can be generated a second time.
        if (DecideTitulos() == TDecisao::Confirmada) GeraNotaFretes(true);
    } else {
        if (SemSelecao(kSelecione)) return;
        if (vcl::MessageDlg("Deseja Liberar o Frete para alteração ???", vcl::mtConfirmation,
                            {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
            return;
        auto situacao = freight_detail::Nova(
            {" SELECT /*PRG# 5129*/ T.SITUACAO_CTE", "   FROM KORVA_PEC.FRETE_CTRC T", "  WHERE T.ID_FRETE_CTRC = :ID_FRETE_CTRC"});
        auto libera = freight_detail::Nova({" UPDATE /*PRG# 14960*/ korva_pec.frete_ctrc ", "    SET liberado = 0 ",
                                            "  WHERE id_frete_ctrc = :id_frete_ctrc "});
        const bool completo = foundation::PercorreSelecionadas(*DBGrid1, *Q_Fretes, [&] {
            const double id = Numero(*Q_Fretes, "ID_FRETE_CTRC");
            situacao->Close();
            situacao->ParamByName("ID_FRETE_CTRC").SetAsFloat(id);
            situacao->Open();
            if (!situacao->IsEmpty() && Texto(*situacao, "SITUACAO_CTE") == "A") {
                vcl::MessageDlg("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!", vcl::mtError,
                                {vcl::mbOK});
                return false;
            }
            ExecutaBloco(" korva_pec.pkg_frete_ctrc.desfazer_nota(:id_frete_ctrc); ", id);
            Q_LiberaCTRC->ParamByName("ID_FRETE_CTRC").SetAsFloat(id);
            Q_LiberaCTRC->ExecSQL();
            libera->ParamByName("id_frete_ctrc").SetAsFloat(id);
            libera->ExecSQL();
            return true;
        });
        if (completo) FiltrarTipo();
    }
    Q_Fretes->Close();
    Q_Fretes->Open();
}

// ---- titles and generation ------------------------------------------------------------------

void TF_Fretes_CTRC::ReiniciaDadosTitulos() {
    for (std::string* t : {&objeto_custo, &observacao, &empenho_pagar, &objeto_custo_receber,
                           &especie_cobranca_receber, &observacao_receber, &empenho_receber})
        t->clear();
    vencimento_pagar = vencimento_receber = U_KORVA::RetornaDataServidor();
}

TF_Fretes_CTRC::TDecisao TF_Fretes_CTRC::DecideTitulos() {
    const double id = Numero(*Q_Fretes, "ID_FRETE_CTRC");
    for (db::TQuery* q : {Q_Verifica_Coligada, Q_Terceiros}) {
        q->Close();
        q->ParamByName("id_frete_ctrc").SetAsFloat(id);
        q->Open();
    }
    coligada_ = !Q_Verifica_Coligada->IsEmpty();
    terceiros_ = !Q_Terceiros->IsEmpty();
    const bool configurado = ConfiguracaoUm("gerar_titulo_frete_ctrc");
    if (!coligada_ && !configurado && !terceiros_) return TDecisao::SemDialogo;

    auto* dialogo = vcl::CreateForm<TF_Fretes_CTRC_Titulo>(this, F_Fretes_CTRC_Titulo);
    struct Libera {
        TF_Fretes_CTRC_Titulo* d;
        ~Libera() { d->Free(); }
    } libera{dialogo};
    if (dialogo->ShowModal() != vcl::mrOk) {
        vcl::MessageDlg("Processo Cancelado!\rO frete não será impresso.", vcl::mtInformation, {vcl::mbOK});
        return TDecisao::Parada;
    }
    if (rtl::Trim(objeto_custo).empty() && coligada_ && dialogo->IncluiTituloPagar()) {
        vcl::MessageDlg("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!\rO frete não será impresso.",
                        vcl::mtError, {vcl::mbOK});
        return TDecisao::Parada;
    }
    if ((!coligada_ || configurado) && rtl::Trim(especie_cobranca_receber).empty()) {
        vcl::MessageDlg("Dados para o Titulo a Receber não informados!\rO frete não será impresso.", vcl::mtError,
                        {vcl::mbOK});
        return TDecisao::Parada;
    }
    return TDecisao::Confirmada;
}

bool TF_Fretes_CTRC::GeraNotaFretes(bool ParaEmissao) {
    auto bloco = freight_detail::Nova(
        {"begin",
         "  korva_pec.pkg_frete_ctrc.gera_nota(:id_frete_ctrc, :objeto_custo_pagar, :observacao, :vencimento_pagar, "
         ":objeto_custo_receber, :especie_cobranca_receber,:vencimento_receber,:observacao_receber, :empenho_receber, "
         ":empenho_pagar);",
         "commit;", "end;"});
    auto marca = freight_detail::Nova(
        ParaEmissao ? std::initializer_list<const char*>{" UPDATE /*PRG# 14960*/ korva_pec.frete_ctrc ",
                                                         "    SET liberado = 1 ", "      , situacao_cte = 'D' ",
                                                         "  WHERE id_frete_ctrc = :id_frete_ctrc "}
                    : std::initializer_list<const char*>{" UPDATE /*PRG# 14960*/ korva_pec.frete_ctrc ",
                                                         "    SET situacao = 'I' ",
                                                         "  WHERE id_frete_ctrc = :id_frete_ctrc "});
    auto numero = [&](const char* nome, const rtl::Variant& v) {
        db::TParam& p = bloco->ParamByName(nome);
        p.DataType = db::ftFloat;
        p.SetValue(v);
    };
    auto texto = [&](const char* nome, const std::string& v) {
        db::TParam& p = bloco->ParamByName(nome);
        p.DataType = db::ftString;
        p.SetAsString(v);
    };
    auto data = [&](const char* nome, rtl::TDateTime v) {
        db::TParam& p = bloco->ParamByName(nome);
        p.DataType = db::ftDateTime;
        p.SetAsDateTime(v);
    };
    return foundation::PercorreSelecionadas(*DBGrid1, *Q_Fretes, [&] {
        ReabreParametros();
        if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName("FORNECEDOR_TITULO_FRETE").IsNull()) {
            vcl::Application->MessageBox(
                "Fornecedor Nota/Título não Configurado!\rConfigure em Parâmetros Venda -> Aba Frete -> Entrada - CTRC",
                "Atenção", vcl::MB_ICONWARNING);
            return false;
        }
        const double id = Numero(*Q_Fretes, "ID_FRETE_CTRC");
        const bool configurado = ConfiguracaoUm("gerar_titulo_frete_ctrc");
        numero("id_frete_ctrc", rtl::Variant(id));
        if ((configurado || coligada_) && !terceiros_) {
            numero("objeto_custo_pagar", NumeroOuNulo(objeto_custo));
            // An empty commitment goes as 0, the "none" the package knows.
            numero("empenho_pagar", NumeroOuNulo(empenho_pagar).IsNull() ? rtl::Variant(0.0) : NumeroOuNulo(empenho_pagar));
            data("vencimento_pagar", configurado ? vencimento_pagar : U_KORVA::RetornaDataServidor());
            texto("observacao", observacao);
        } else {
            numero("empenho_pagar", rtl::Variant(0.0));
            numero("objeto_custo_pagar", rtl::Variant(0.0));
            data("vencimento_pagar", U_KORVA::RetornaDataServidor());
            texto("observacao", "");
        }
        if ((coligada_ && configurado) || terceiros_) {
            numero("objeto_custo_receber", NumeroOuNulo(objeto_custo_receber));
            data("vencimento_receber", vencimento_receber);
            texto("especie_cobranca_receber", especie_cobranca_receber);
            texto("observacao_receber", observacao_receber);
            texto("empenho_receber", empenho_receber);
        } else {
            numero("objeto_custo_receber", rtl::Variant(0.0));
            data("vencimento_receber", U_KORVA::RetornaDataServidor());
            texto("especie_cobranca_receber", "0");
            texto("observacao_receber", "");
            texto("empenho_receber", "0");
        }
        bloco->ExecSQL();
        marca->ParamByName("id_frete_ctrc").DataType = db::ftFloat;
        marca->ParamByName("id_frete_ctrc").SetAsFloat(id);
        marca->ExecSQL();
        return true;
    });
}

// ---- print and preview ------------------------------------------------------------------------

void TF_Fretes_CTRC::B_PrintClick(rtl::TObject* Sender) {
    TF_EntryGrid2::B_PrintClick(Sender);
    ReiniciaDadosTitulos();
    Imprimir = Sender == B_Print || Sender == Imprime1;
    if (SemSelecao(kSelecione)) return;
    if (Imprimir) {
        if (DecideTitulos() == TDecisao::Parada) return;
        RDprint1->OpcoesPreview.Preview = false;
    } else {
        RDprint1->OpcoesPreview.Preview = true;
        RDprint1->OpcoesPreview.BotaoImprimir = rdprint::Inativo;
        RDprint1->OpcoesPreview.BotaoSetup = rdprint::Ativo;
    }
    // The bills are generated and marked printed before the print runs, so
    // a print that fails leaves them printed ("&Liberar" brings them back).
    // A generation stopped part-way prints nothing: the bills it did not
    // reach have no invoice and would come out as if done.
    if (Imprimir && !GeraNotaFretes(false)) return;
    const std::string rotina = rtl::Trim(rtl::VarToStr(U_KORVA::RetornaConfiguracao("imprime_ctrc")));
    if (!rotina.empty()) {
        U_Impressao::ExecutaExportacao(
            rotina, "Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!",
            &F_Fretes_CTRC);
        return;
    }
    ImprimeFretes();
}

// ---- the cargo manifest -------------------------------------------------------------------------

void TF_Fretes_CTRC::SpeedButton1Click(rtl::TObject*) {
    if (DBGrid1->SelectedRows.Count() == 0) {
        vcl::MessageDlg("É necessário selecionar o(s) fretes !", vcl::mtInformation, {vcl::mbOK});
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        return;
    }
    auto* manifesto = vcl::CreateForm<TF_ManifestoCarga>(this, F_ManifestoCarga);
    struct Libera {
        TF_ManifestoCarga* m;
        ~Libera() { m->Free(); }
    } libera{manifesto};
    manifesto->Q_Empresa->Close();
    manifesto->Q_ManifestoCarga->Close();
    manifesto->Q_Empresa->Open();
    manifesto->DBLookupComboBox1->SetKeyValue(rtl::Variant(Empresa()));
    manifesto->Atualizar();
    manifesto->frete = 1;
    manifesto->B_Novo->Click();
}

namespace U_Fretes_CTRC {

namespace {

// Created through the application, prepared, shown modally and released.
void Mostra(const std::function<void(TF_Fretes_CTRC&)>& prepara) {
    auto* f = vcl::CreateForm<TF_Fretes_CTRC>(vcl::Application, F_Fretes_CTRC);
    try {
        if (prepara) prepara(*f);
        f->ShowModal();
    } catch (...) {
        rtl::TComponent::FreeAndNil(F_Fretes_CTRC);
        throw;
    }
    rtl::TComponent::FreeAndNil(F_Fretes_CTRC);
}

}  // namespace

void Abre() { Mostra({}); }

void AbreRomaneio(double SequencialRomaneio, double CodigoEmpresa, rtl::TDateTime Inicio, rtl::TDateTime Fim) {
    Mostra([&](TF_Fretes_CTRC& f) {
        f.editar_frete = true;
        f.Q_Fretes->SQL().Add("WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ");
        f.Q_Fretes->ParamByName("SEQUENCIAL_ROMANEIO").DataType = db::ftFloat;
        f.Q_Fretes->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(SequencialRomaneio);
        f.DBLookupComboBox1->SetKeyValue(rtl::Variant(CodigoEmpresa));
        f.DedureDateTimeEdit1->SetDate(Inicio);
        f.DedureDateTimeEdit2->SetDate(Fim);
        for (vcl::TCheckBox* c : {f.cbPendentes, f.cbImpressos, f.cbCancelados}) c->SetChecked(true);
        f.FiltrarTipo();
    });
}

}  // namespace U_Fretes_CTRC
