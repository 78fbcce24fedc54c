#include "integrations/traceability/U_SafeTrace_Dados.h"

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace U_SafeTrace {

using foundation_detail::Consulta;

namespace {

// Some client of CL's group (same head-office tax number, else same CGC)
// takes part.
constexpr const char* kGrupoAtivo =
    "   AND EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE CG"
    "                WHERE NVL(CG.ATIVO_SAFE_TRACE, 0) = 1"
    "                  AND NVL(CG.CGC_MATRIZ, CG.CGC) = NVL(CL.CGC_MATRIZ, CL.CGC))";

std::string Texto(db::TDataSet& q, const char* campo) { return q.FieldByName(campo).AsString(); }

// A whole number the message needs: empty or not a number stops the build.
int64_t Inteiro(db::TDataSet& q, const char* campo) { return rtl::StrToInt64(rtl::Trim(Texto(q, campo))); }

void CarregaCaixas(pedido& Pedido, double SequencialPedido, bool plantaComAbate, std::string& tabelas) {
    Consulta c;
    c.Linha("SELECT 2 CODIGO_ARQUIVO,")
        .Linha("       SUBSTR(PD.NUMERO_PEDIDO, 1, 10) NUMERO_PEDIDO,")
        .Linha("       SUBSTR(NVL((SELECT MAX(EAN.CODIGO_EAN) FROM KORVA_VEN.PRODUTO_EAN EAN")
        .Linha("                    WHERE EAN.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO")
        .Linha("                      AND EAN.CODIGO_EMPRESA = PD.CODIGO_EMPRESA")
        .Linha("                      AND EAN.PADRAO = '13'), PR.CODIGO_BARRA), 1, 13) CODIGO_PRODUTO,")
        .Linha("       SUBSTR(PR.DESCRICAO, 1, 25) NOME_PRODUTO,")
        .Linha("       TRIM(TO_CHAR(IPL.PESO, '9G990D000', 'NLS_NUMERIC_CHARACTERS=''.,''')) PESO_LIQUIDO_PRODUTO,")
        .Linha("       SUBSTR(LE.NUMERO_CAIXA, 1, 15) ID_CAIXA,")
        .Linha("       TO_CHAR(LE.DATA_PRODUCAO, 'YYYY-MM-DD HH24:MI:SS') || ' UTC' DATA_DESOSSA,")
        .Linha("       LE.ID_LOTE_ENTRADA,")
        .Linha("       DECODE(LE.DATA_ABATE, NULL, '', TO_CHAR(LE.DATA_ABATE, 'YYYY-MM-DD') || ' UTC') INT,")
        .Linha("       LE.CODIGO_SIF SIF_FRIGORIFICO,")
        .Linha("       NS.NOTA_SAIDA NUMERO_NOTA,")
        .Linha("       LE.ID_PALLET_EXPEDICAO PALETE,")
        .Linha("       KORVA.SO_NUMERO(CL.CGC) CNPJ_DESTINO,")
        .Linha("       LE.ID_TABELA_PCP,")
        .Linha("       COUNT(1) OVER() QTDE_REG")
        .Linha("  FROM KORVA_PCP.LOTE_ENTRADA LE, KORVA_VEN.ITEM_PEDIDO_LOTE IPL, KORVA_VEN.ITEM_PEDIDO IP,")
        .Linha("       KORVA_VEN.PEDIDO PD, KORVA_VEN.PRODUTO PR, KORVA_FIN.CLIENTE CL, KORVA_MAT.NOTA_SAIDA NS")
        .Linha(" WHERE IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE")
        .Linha("   AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO")
        .Linha("   AND PD.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO")
        .Linha("   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO")
        .Linha("   AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE")
        .Linha("   AND NS.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO")
        .Linha("   AND PD.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO")
        .Linha(kGrupoAtivo);
    c.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(SequencialPedido);
    c.Open();
    if (!c.IsEmpty()) Pedido.caixas.reserve(static_cast<size_t>(c.FieldByName("QTDE_REG").AsFloat()));
    for (; !c.Eof(); c.Next()) {
        auto cx = std::make_unique<caixa>();
        cx->codigoArquivo = static_cast<int32_t>(c.FieldByName("CODIGO_ARQUIVO").AsFloat());
        cx->numeroPedido = Texto(c, "NUMERO_PEDIDO");
        cx->codigoProduto = Inteiro(c, "CODIGO_PRODUTO");
        cx->nomeProduto = Texto(c, "NOME_PRODUTO");
        cx->pesoLiquidoProduto = Texto(c, "PESO_LIQUIDO_PRODUTO");
        cx->idCaixa = Texto(c, "ID_CAIXA");
        cx->dataDesossa = Texto(c, "DATA_DESOSSA");
        cx->loteDesossa = std::make_unique<loteDesossa>();
        if (plantaComAbate) {
            cx->loteDesossa->inter = Texto(c, "INT");
            cx->sifFrigorifico = Texto(c, "SIF_FRIGORIFICO");
        } else {
            // The raw material's origin: produced here (its production
            // order) or received (the received item).
            Consulta mp;
            mp.Linha("SELECT DECODE(NVL(LE.DATA_ABATE, OP.DATA_ABATE), NULL, '',")
                .Linha("              TO_CHAR(NVL(LE.DATA_ABATE, OP.DATA_ABATE), 'YYYY-MM-DD') || ' UTC') INT_MATERIA_PRIMA,")
                .Linha("       OP.SIF")
                .Linha("  FROM KORVA_PCP.LOTE_ENTRADA LE, KORVA_PCP.TABELA_PCP TP, KORVA_PCP.ORDEM_PRODUCAO OP")
                .Linha(" WHERE TP.ID_TABELA_PCP = LE.ID_TABELA_PCP")
                .Linha("   AND OP.ID_TABELA_PCP = TP.ID_TABELA_PCP")
                .Linha("   AND LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL")
                .Linha("   AND LE.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA")
                .Linha("UNION ALL")
                .Linha("SELECT DECODE(NVL(LE.DATA_ABATE, IRP.DATA_ABATE), NULL, '',")
                .Linha("              TO_CHAR(NVL(LE.DATA_ABATE, IRP.DATA_ABATE), 'YYYY-MM-DD') || ' UTC') INT_MATERIA_PRIMA,")
                .Linha("       IRP.SIF")
                .Linha("  FROM KORVA_PCP.LOTE_ENTRADA LE, KORVA_VEN.ITEM_RECEPCAO_PRODUTO IRP")
                .Linha(" WHERE IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO")
                .Linha("   AND LE.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA");
            mp.ParamByName("ID_LOTE_ENTRADA").SetAsFloat(c.FieldByName("ID_LOTE_ENTRADA").AsFloat());
            mp.Open();
            if (!mp.IsEmpty()) {
                cx->loteDesossa->inter = Texto(mp, "INT_MATERIA_PRIMA");
                cx->sifFrigorifico = Texto(mp, "SIF");
            }
        }
        cx->numeroNota = Texto(c, "NUMERO_NOTA");
        cx->palete = Texto(c, "PALETE");
        cx->cnpjDestino = Inteiro(c, "CNPJ_DESTINO");
        // The production-table list is written from the numbers read, so
        // no text of a row reaches the entries statement.
        if (!c.FieldByName("ID_TABELA_PCP").IsNull()) {
            if (!tabelas.empty()) tabelas += ",";
            tabelas += rtl::IntToStr(static_cast<int64_t>(c.FieldByName("ID_TABELA_PCP").AsFloat()));
        }
        Pedido.caixas.push_back(std::move(cx));
    }
}

}  // namespace

void AbrePedidosSafeTrace(db::TQuery& Query, double SequencialPedido, double SequencialRomaneio) {
    Query.Close();
    Query.SQL().Clear();
    Query.SQL().Add("SELECT PD.SEQUENCIAL_PEDIDO, P.DESTINATARIO_SAFE_TRACE, E.SIF, COUNT(1) OVER() QTDE_REG");
    Query.SQL().Add("  FROM KORVA_VEN.PEDIDO PD, KORVA_FIN.CLIENTE CL, KORVA_VEN.PARAMETROS P, KORVA_FIS.EMPRESA E");
    Query.SQL().Add(" WHERE CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE");
    Query.SQL().Add("   AND P.CODIGO_EMPRESA = PD.CODIGO_EMPRESA");
    Query.SQL().Add("   AND E.CODIGO_EMPRESA = PD.CODIGO_EMPRESA");
    Query.SQL().Add("   AND NVL(P.INTEGRA_SAFE_TRACE, 0) = 1");
    Query.SQL().Add("   AND PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
    Query.SQL().Add("   AND (PD.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO OR :SEQUENCIAL_PEDIDO = 0)");
    Query.SQL().Add(kGrupoAtivo);
    Query.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(SequencialRomaneio);
    Query.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(SequencialPedido);
    Query.Open();
}

void CarregaRomaneioSafeTrace(romaneio& Romaneio, double SequencialPedido, double SequencialRomaneio) {
    Consulta abate;
    abate.Linha(" SELECT COUNT(1)QTDE FROM KORVA_PEC.REGISTRO_ABATE ");
    abate.Open();
    const bool plantaComAbate = abate.FieldByName("QTDE").AsFloat() != 0;

    Consulta pedidos;
    AbrePedidosSafeTrace(pedidos, SequencialPedido, SequencialRomaneio);
    std::vector<std::unique_ptr<pedido>> lista;
    if (!pedidos.IsEmpty()) lista.reserve(static_cast<size_t>(pedidos.FieldByName("QTDE_REG").AsFloat()));
    for (; !pedidos.Eof(); pedidos.Next()) {
        auto p = std::make_unique<pedido>();
        const double numero = pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        p->numeroPedido = Texto(pedidos, "SEQUENCIAL_PEDIDO");
        p->emailRetorno = Texto(pedidos, "DESTINATARIO_SAFE_TRACE");
        p->sifFrigorifico = Texto(pedidos, "SIF");
        p->siglaWebService = "SAFETRACE";
        std::string tabelas;
        CarregaCaixas(*p, numero, plantaComAbate, tabelas);
        lista.push_back(std::move(p));
    }
    Romaneio.pedidos = std::move(lista);
}

std::unique_ptr<romaneio> GeraDadosSafeTrace(double SequencialPedido, double SequencialRomaneio) {
    auto r = std::make_unique<romaneio>();
    try {
        CarregaRomaneioSafeTrace(*r, SequencialPedido, SequencialRomaneio);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro na geração dos dados de Integração Safe Trace: ") + e.what());
    }
    return r;
}

}  // namespace U_SafeTrace
