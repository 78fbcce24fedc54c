// The billing execution of the loading list on which Q_Romaneio stands: the
// last checks against the database (exported quantities, freight closing,
// meat-trader distribution, truck weighing and its tolerance, an approved
// order), the confirmation, and then in one transaction the billing
// procedure, the bank slips with their digitable lines, the renumbering of
// the receivable titles, the meat-trader invoices, the automatic MDF-e and
// the reclassification post.
#include <cmath>
#include <exception>
#include <string>

#include "billing/U_Faturamento.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "billing/U_VerificaPeso.h"
#include "billing/detail/Campos.h"
#include "billing/detail/NotaSaida.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "integrations/webhooks/Webhooks.API.Reclassificacao.h"
#include "foundation/Aberturas.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Edoc.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Exception.h"
#include "billing/detail/Dialogos.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using billing_detail::ConsultaNomeada;
using billing_detail::Numero;

namespace {

// The lists of one loading list's group: itself and its child lists.
constexpr const char* kMestreOuFilho =
    "(R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO OR R.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO)";

}  // namespace

void TF_Faturamento::CriaFaturar() {
    using namespace vcl;
    if (!LblMensagem) {
        // Centred in the room between the buttons at the left and the one
        // kept at the right edge, growing with the bar: it covers no button;
        // a message longer than the room takes a second line.
        const int esquerda = b_Monitoramento->Left + b_Monitoramento->Width + 8;
        const int direita = b_MultiCTe->Width + 8;
        LblMensagem = Make<TLabel>(this, pnlBotoesFaturamento, "LblMensagem")
                          .Bounds(esquerda, 0, pnlBotoesFaturamento->Width - esquerda - direita,
                                  pnlBotoesFaturamento->Height)
                          .Set(&TLabel::AutoSize, false)
                          .Set(&TLabel::WordWrap, true)
                          .Set(&TLabel::Alignment, taCenter)
                          .Set(&TLabel::Layout, tlCenter)
                          .FontColor(clRed)
                          .FontStyle({fsBold})
                          .Visible(false);
        LblMensagem->Anchors = {akLeft, akTop, akRight, akBottom};
    }

    Q_ItemPedidoExportacao = ConsultaNomeada(this, "Q_ItemPedidoExportacao", {
        "SELECT /*PRG# 4405*/ PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO,",
        "       SUM(I.QUANTIDADE_EXPORTADA) QUANTIDADE_EXPORTADA, IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO",
        "  FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO I, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO PD,",
        "       KORVA_VEN.PRODUTO PR",
        " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
        "   AND PD.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
        "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
        "   AND PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        " GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO, IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO",
        " ORDER BY IP.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO, IP.SEQUENCIAL_PRODUTO",
    });
    Q_ValidaPedidoSemLeitor = ConsultaNomeada(this, "Q_ValidaPedidoSemLeitor", {
        "SELECT /*PRG# 4405*/ ip.QUANTIDADE_EXPEDIDA, ip.QUANTIDADE_PESO, ip.QUANTIDADE_PESO_BRUTO,",
        "       ip.QUANTIDADE_FATURAR, ip.TIPO_UNIDADE_MEDIDA, ip.VALOR_UNITARIO,",
        "       ROUND(DECODE(ip.TIPO_UNIDADE_MEDIDA, 'U', ip.QUANTIDADE_EXPEDIDA,",
        "                    DECODE(pr.CODIGO_UNIDADE_MEDIDA, 'KG', ip.QUANTIDADE_PESO, ip.QUANTIDADE_EXPEDIDA)), 2) QUANTIDADE_FECHAMENTO,",
        "       ROUND(DECODE(ip.TIPO_UNIDADE_MEDIDA, 'U', ip.QUANTIDADE_EXPEDIDA,",
        "                    DECODE(pr.CODIGO_UNIDADE_MEDIDA, 'KG', ip.QUANTIDADE_PESO, ip.QUANTIDADE_EXPEDIDA))",
        "             * NVL(ip.VALOR_UNITARIO, 0), 2) VALOR_FECHAMENTO",
        "  FROM (SELECT i.*, i.QUANTIDADE_EXPEDIDO QUANTIDADE_EXPEDIDA FROM KORVA_VEN.ITEM_PEDIDO i) ip,",
        "       KORVA_VEN.PEDIDO p, KORVA_VEN.PRODUTO pr",
        " WHERE ip.sequencial_pedido = :sequencial_pedido",
        "   AND ip.sequencial_produto = :sequencial_produto",
        "   AND p.sequencial_pedido = ip.sequencial_pedido",
        "   AND pr.sequencial_produto = ip.sequencial_produto",
        "   AND ip.modo_embarque              = 'B'",
        "   AND p.situacao                    = 'A'",
    });
    Q_Distribuicao = ConsultaNomeada(this, "Q_Distribuicao", {
        "SELECT /*PRG# 4405*/ t.*",
        "  FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA t",
        " WHERE t.SEQUENCIAL_PEDIDO IN (SELECT P.SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO P",
        "                                WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)",
        "   AND EXISTS (SELECT 1 FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM I",
        "                WHERE I.ID_DISTRIBUICAO_DOVOZEDA = t.ID_DISTRIBUICAO_DOVOZEDA)",
    });

    // The weighing of the loading list beside what its group (itself, its
    // child lists and the lists weighed with it) shipped, split by loading
    // place: boxes (place 1, with their pallets) and hanging meat (place 2,
    // the bone-in products, with the hooks). No row when nothing shipped.
    // The truck carried the whole group, so the differences weigh it all;
    // the list's own figures (itself and its children) are what the list
    // being billed loaded.
    Q_Pesagem = ConsultaNomeada(this, "Q_Pesagem", {
        "SELECT /*PRG# 4405*/ X.*,",
        "       X.PESO_LIQUIDO_PESAGEM - X.PESO_BRUTO_CARGA DIFERENCA_PESO,",
        "       DECODE(X.PESAGEM_LOCAL_EMBARQUE, 1,",
        "              X.PESO_BRUTO_PARCIAL - NVL(X.TARA_PESAGEM, 0) - X.PESO_CAIXARIA, 0) DIFERENCA_PESO_CAIXARIA,",
        "       DECODE(X.PESAGEM_LOCAL_EMBARQUE, 1,",
        "              NVL(X.PESO_BRUTO_PESAGEM, 0) - X.PESO_BRUTO_PARCIAL - X.PESO_TENDAL, 0) DIFERENCA_PESO_TENDAL",
        "  FROM (SELECT R.SEQUENCIAL_ROMANEIO ROMANEIO, R.ID_PESAGEM,",
        "               PS.ID_PESAGEM || ' - ' || TRIM(PS.PLACA) || ' - ' || TO_CHAR(PS.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') PESAGEM,",
        "               PS.PESO_LIQUIDO PESO_LIQUIDO_PESAGEM,",
        "               PS.TARA TARA_PESAGEM, PS.PESO_BRUTO PESO_BRUTO_PESAGEM,",
        "               PS.LOCAL_PESAGEM_PARCIAL, NVL(PS.PESO_BRUTO_PARCIAL, 0) PESO_BRUTO_PARCIAL,",
        "               PS.LOCAL_PESAGEM_FINAL,",
        "               DECODE(SIGN(NVL(PS.PESO_BRUTO_PARCIAL, 0)), 1, 1, 0) PESAGEM_LOCAL_EMBARQUE,",
        "               G.QTDE_CAIXAS_ROMANEIO, G.PESO_LIQUIDO_ROMANEIO, G.QUANTIDADE_GANCHO, G.QUANTIDADE_PALLET,",
        "               G.PESO_GANCHO_ROMANEIO PESO_GANCHO, G.PESO_PALLET_ROMANEIO PESO_PALLET,",
        "               G.PESO_BRUTO_CAIXARIA + G.PESO_PALLET PESO_CAIXARIA,",
        "               G.PESO_BRUTO_TENDAL + G.PESO_GANCHO PESO_TENDAL,",
        "               G.PESO_BRUTO_ITENS_ROMANEIO + G.PESO_GANCHO_ROMANEIO + G.PESO_PALLET_ROMANEIO PESO_BRUTO_ROMANEIO,",
        "               G.PESO_BRUTO_CAIXARIA + G.PESO_BRUTO_TENDAL + G.PESO_GANCHO + G.PESO_PALLET PESO_BRUTO_CARGA",
        "          FROM KORVA_VEN.ROMANEIO R, KORVA_PEC.PESAGEM PS,",
        "               (SELECT SUM(CASE WHEN RR.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "                                  OR RR.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO",
        "                                THEN I.QUANTIDADE_EXPEDIDO ELSE 0 END) QTDE_CAIXAS_ROMANEIO,",
        "                       SUM(CASE WHEN RR.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "                                  OR RR.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO",
        "                                THEN I.QUANTIDADE_PESO ELSE 0 END) PESO_LIQUIDO_ROMANEIO,",
        "                       SUM(CASE WHEN RR.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "                                  OR RR.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO",
        "                                THEN NVL(I.QUANTIDADE_PESO_BRUTO, 0) ELSE 0 END) PESO_BRUTO_ITENS_ROMANEIO,",
        "                       SUM(DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0, NVL(I.QUANTIDADE_PESO_BRUTO, 0))) PESO_BRUTO_CAIXARIA,",
        "                       SUM(DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', NVL(I.QUANTIDADE_PESO_BRUTO, 0), 0)) PESO_BRUTO_TENDAL,",
        "                       MAX(GR.QUANTIDADE_GANCHO) QUANTIDADE_GANCHO, MAX(GR.QUANTIDADE_PALLET) QUANTIDADE_PALLET,",
        "                       MAX(GR.PESO_GANCHO) PESO_GANCHO, MAX(GR.PESO_PALLET) PESO_PALLET,",
        "                       MAX(GR.PESO_GANCHO_ROMANEIO) PESO_GANCHO_ROMANEIO, MAX(GR.PESO_PALLET_ROMANEIO) PESO_PALLET_ROMANEIO",
        "                  FROM KORVA_VEN.ROMANEIO RR, KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO PR,",
        "                       (SELECT SUM(H.QUANTIDADE_GANCHO) QUANTIDADE_GANCHO, SUM(H.QUANTIDADE_PALLET) QUANTIDADE_PALLET,",
        "                               SUM(H.PESO_GANCHO) PESO_GANCHO, SUM(H.PESO_PALLET) PESO_PALLET,",
        "                               SUM(H.PROPRIO * H.PESO_GANCHO) PESO_GANCHO_ROMANEIO,",
        "                               SUM(H.PROPRIO * H.PESO_PALLET) PESO_PALLET_ROMANEIO",
        "                          FROM (SELECT CASE WHEN R2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "                                              OR R2.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO",
        "                                            THEN 1 ELSE 0 END PROPRIO,",
        "                                       NVL(R2.QUANTIDADE_GANCHO, 0) QUANTIDADE_GANCHO,",
        "                                       NVL(R2.QUANTIDADE_PALLET, 0) QUANTIDADE_PALLET,",
        "                                       NVL(R2.QUANTIDADE_GANCHO, 0) * NVL(PA.PESO_MEDIO_GANCHO, 0) PESO_GANCHO,",
        "                                       NVL(R2.QUANTIDADE_PALLET, 0) * NVL(PA.PESO_MEDIO_PALLET, 0)",
        "                                       + DECODE(NVL(PA.ATIVAR_PESO_PALLET_EXPEDICAO, 0), 0, 0,",
        "                                           NVL((SELECT AVG(KORVA_PCP.PKG_PALLET.TARA_PALLET_PESAGEM(I2.SEQUENCIAL_ITEM_PEDIDO))",
        "                                                  FROM KORVA_VEN.PEDIDO P2, KORVA_VEN.ITEM_PEDIDO I2",
        "                                                 WHERE P2.SEQUENCIAL_ROMANEIO = R2.SEQUENCIAL_ROMANEIO",
        "                                                   AND I2.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO), 0)) PESO_PALLET",
        "                                  FROM KORVA_VEN.ROMANEIO R2, KORVA_VEN.PARAMETROS PA",
        "                                 WHERE PA.CODIGO_EMPRESA(+) = R2.CODIGO_EMPRESA",
        "                                   AND (R2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "                                        OR R2.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO",
        "                                        OR R2.ID_PESAGEM = (SELECT R3.ID_PESAGEM FROM KORVA_VEN.ROMANEIO R3",
        "                                                             WHERE R3.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO))) H) GR",
        "                 WHERE (RR.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "                        OR RR.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO",
        "                        OR RR.ID_PESAGEM = (SELECT R4.ID_PESAGEM FROM KORVA_VEN.ROMANEIO R4",
        "                                             WHERE R4.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO))",
        "                   AND P.SEQUENCIAL_ROMANEIO = RR.SEQUENCIAL_ROMANEIO AND P.EXPEDIDO = 1",
        "                   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1",
        "                   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "                HAVING COUNT(*) > 0) G",
        "         WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "           AND PS.ID_PESAGEM(+) = R.ID_PESAGEM) X",
    });
    Q_PesoRomaneios = ConsultaNomeada(this, "Q_PesoRomaneios", {
        "SELECT /*PRG# 4405*/ SUM(TMP.PESO_TOTAL_GANCHO) PESO_TOTAL_GANCHO, SUM(TMP.PESO_TOTAL_PALLET) PESO_TOTAL_PALLET,",
        "       SUM(TMP.QUANTIDADE_EXPEDIDO) QUANTIDADE_EXPEDIDO, SUM(TMP.QUANTIDADE_PESO) QUANTIDADE_PESO,",
        "       MAX(TMP.DIFERENCA_PESO) DIFERENCA_PESO,",
        "       SUM(TMP.QUANTIDADE_PESO_BRUTO + TMP.PESO_TOTAL_GANCHO + TMP.PESO_TOTAL_PALLET) PESO_TOTAL_EXPEDIDO,",
        "       SUBSTR(KORVA_VEN.CONCATENA_ROMANEIO(:ID_PESAGEM), 1, 200) ROMANEIO",
        // What each loading list loaded on the truck: the gross weight of
        // its shipped items (items and orders shipped or not marked), its
        // hooks at the company's average hook weight and its pallets at the
        // average pallet weight plus, unless the pallet weighing is off (0),
        // the average tare of the pallets of its items.
        "  FROM (SELECT R.SEQUENCIAL_ROMANEIO, R.ID_PESAGEM, NVL(R.DIFERENCA_PESO, 0) DIFERENCA_PESO,",
        "       NVL(R.QUANTIDADE_GANCHO, 0) * NVL(PAR.PESO_MEDIO_GANCHO, 0) PESO_TOTAL_GANCHO,",
        "       NVL(R.QUANTIDADE_PALLET, 0) * NVL(PAR.PESO_MEDIO_PALLET, 0)",
        "       + DECODE(PAR.ATIVAR_PESO_PALLET_EXPEDICAO, 0, 0,",
        "           NVL((SELECT AVG(KORVA_PCP.PKG_PALLET.TARA_PALLET_PESAGEM(I.SEQUENCIAL_ITEM_PEDIDO))",
        "                  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I",
        "                 WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0)) PESO_TOTAL_PALLET,",
        "       NVL((SELECT SUM(I.QUANTIDADE_EXPEDIDO) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I",
        "             WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "               AND NVL(P.EXPEDIDO, 1) = 1 AND NVL(I.EXPEDIDO, 1) = 1), 0) QUANTIDADE_EXPEDIDO,",
        "       NVL((SELECT SUM(I.QUANTIDADE_PESO) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I",
        "             WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "               AND NVL(P.EXPEDIDO, 1) = 1 AND NVL(I.EXPEDIDO, 1) = 1), 0) QUANTIDADE_PESO,",
        "       NVL((SELECT SUM(I.QUANTIDADE_PESO_BRUTO) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I",
        "             WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "               AND NVL(P.EXPEDIDO, 1) = 1 AND NVL(I.EXPEDIDO, 1) = 1), 0) QUANTIDADE_PESO_BRUTO",
        "  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.PARAMETROS PAR",
        " WHERE PAR.CODIGO_EMPRESA(+) = R.CODIGO_EMPRESA AND ",
        "       (R.ID_PESAGEM = :ID_PESAGEM OR R.SEQUENCIAL_ROMANEIO_MESTRE IN",
        "         (SELECT M.SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO M WHERE M.ID_PESAGEM = :ID_PESAGEM))) TMP",
    });
    DsPesagem = Make<db::TDataSource>(this, "DsPesagem");
    DsPesagem->SetDataSet(Q_Pesagem);
    DsPesoRomaneios = Make<db::TDataSource>(this, "DsPesoRomaneios");
    DsPesoRomaneios->SetDataSet(Q_PesoRomaneios);
    Q_PesoTipoFrota = ConsultaNomeada(this, "Q_PesoTipoFrota", {
        "SELECT /*PRG# 4405*/ TF.PESO_MAXIMO_FROTA_BALANCAO, TF.PESO_MINIMO_FROTA_BALANCAO",
        "  FROM KORVA_VEN.ROMANEIO R, KORVA_FRO.EQUIPAMENTO E, KORVA_FRO.TIPO_FROTA TF",
        " WHERE R.ID_PESAGEM = :ID_PESAGEM",
        "   AND E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO",
        "   AND TF.CODIGO_TIPO = E.CODIGO_TIPO",
        "   AND NVL(TF.PESO_MAXIMO_FROTA_BALANCAO, 0) > 0",
        "   AND NVL(TF.PESO_MINIMO_FROTA_BALANCAO, 0) > 0",
        " ORDER BY R.SEQUENCIAL_ROMANEIO",
    });
    Q_ContaTipoParametroCR = ConsultaNomeada(this, "Q_ContaTipoParametroCR", {
        "SELECT /*PRG# 4405*/ COUNT(1) QUANTIDADE_CONTAS",
        "  FROM KORVA_FIN.CONTA_CORRENTE CR, KORVA_FIN.CONTA_CORRENTE_ESPECIE CE",
        " WHERE CE.SEQUENCIAL_CONTA_CORRENTE = CR.SEQUENCIAL_CONTA_CORRENTE",
        "   AND EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P",
        "                WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "                  AND P.CODIGO_EMPRESA = CR.CODIGO_EMPRESA",
        "                  AND P.ID_ESPECIE_COBRANCA = CE.ID_ESPECIE_COBRANCA)",
        "   AND (CR.TIPO_REMESSA         = 'PM' OR CR.TIPO_REMESSA = 'PA')",
    });

    // Receivable titles renamed after their invoice: the invoice number and
    // the old number from its first "-" on, for the invoices of the list and
    // its children whose NF-e text was not generated yet.
    Q_Atualiza_Nr_Titulo = ConsultaNomeada(this, "Q_Atualiza_Nr_Titulo", {
        "BEGIN /*PRG#8110*/",
        "  FOR REG IN (SELECT T.SEQUENCIAL_TITULO_RECEBER,",
        "                     DECODE(T.VALOR, T.VALOR_ICMSST_ANTECIPADO, 'ICMS Antecipado / ', '') ||",
        "                     TO_CHAR(N.NOTA_SAIDA)||SUBSTR(T.NUMERO_TITULO,KORVA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO)) NUMERO_TITULO,",
        "                     T.NUMERO_TITULO NUMERO_ANTERIOR",
        "                FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ROMANEIO R, KORVA_VEN.PARAMETROS P,",
        "                     KORVA_VEN.CATEGORIA_PEDIDO C, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT,",
        "                     KORVA_FIN.TITULO_RECEBER T",
        "               WHERE R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO",
        "                 AND (R.SEQUENCIAL_ROMANEIO = :ROMANEIO OR R.SEQUENCIAL_ROMANEIO_MESTRE = :ROMANEIO)",
        "                 AND N.SITUACAO                   <> 'I'",
        "                 AND P.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        "                 AND P.IDENTIFICACAO_AMBIENTE_NFE  = 1",
        "                 AND C.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO",
        "                 AND NVL(c.gera_doc_sem_validade_fiscal,0) = 0",
        "                 AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ARQUIVO_TEXTO_NFE A",
        "                                  WHERE A.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)",
        "                 AND RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
        "                 AND NVL(RT.SEQUENCIAL_PEDIDO, 0) = NVL(N.SEQUENCIAL_PEDIDO, 0)",
        "                 AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER) LOOP",
        "    IF NVL(REG.NUMERO_ANTERIOR, ' ') <> NVL(REG.NUMERO_TITULO, ' ') THEN",
        "      UPDATE KORVA_FIN.TITULO_RECEBER",
        "         SET NUMERO_TITULO = REG.NUMERO_TITULO",
        "       WHERE SEQUENCIAL_TITULO_RECEBER = REG.SEQUENCIAL_TITULO_RECEBER;",
        "    END IF;",
        "  END LOOP;",
        "END;",
    });
    // The same for the first invoice (by number) of the list's own orders,
    // over every receivable title of its order, and its payable titles: the
    // letters of the old number, the invoice number and the old suffix from
    // "-" on, or "-" and the row's place when the old number has none.
    Q_Atualiza_Nr_Titulo_Dovozeda = ConsultaNomeada(this, "Q_Atualiza_Nr_Titulo_Dovozeda", {
        "BEGIN /*PRG#8110*/",
        "  FOR NF IN (SELECT * FROM (SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SEQUENCIAL_PEDIDO",
        "                              FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.PEDIDO PD",
        "                             WHERE PD.SEQUENCIAL_ROMANEIO = :ROMANEIO",
        "                               AND N.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO",
        "                               AND N.SITUACAO                   <> 'I'",
        "                             ORDER BY N.NOTA_SAIDA)",
        "              WHERE ROWNUM = 1) LOOP",
        "    FOR REG IN (SELECT T.SEQUENCIAL_TITULO_RECEBER,",
        "                       DECODE(T.VALOR, T.VALOR_ICMSST_ANTECIPADO, 'ICMS Antecipado / ', '') ||",
        "                       TO_CHAR(NF.NOTA_SAIDA)||SUBSTR(T.NUMERO_TITULO,KORVA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO)) NUMERO_TITULO,",
        "                       T.NUMERO_TITULO NUMERO_ANTERIOR",
        "                  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, KORVA_FIN.TITULO_RECEBER T",
        "                 WHERE RT.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO",
        "                   AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER) LOOP",
        "      IF NVL(REG.NUMERO_ANTERIOR, ' ') <> NVL(REG.NUMERO_TITULO, ' ') THEN",
        "        UPDATE KORVA_FIN.TITULO_RECEBER",
        "           SET NUMERO_TITULO = REG.NUMERO_TITULO",
        "         WHERE SEQUENCIAL_TITULO_RECEBER = REG.SEQUENCIAL_TITULO_RECEBER;",
        "      END IF;",
        "    END LOOP;",
        "    FOR REG IN (SELECT TP.SEQUENCIAL_TITULO_PAGAR, TP.NUMERO_TITULO, ROWNUM LINHA,",
        "                       KORVA.POS(TP.NUMERO_TITULO, '-') TRACO",
        "                  FROM KORVA_FIN.RELACIONAMENTO_TITULO_PAGAR RP, KORVA_FIN.TITULO_PAGAR TP",
        "                 WHERE RP.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA",
        "                   AND TP.SEQUENCIAL_TITULO_PAGAR = RP.SEQUENCIAL_TITULO_PAGAR) LOOP",
        "      IF NVL(REG.TRACO, 0) > 0 THEN",
        "        UPDATE KORVA_FIN.TITULO_PAGAR",
        "           SET NUMERO_TITULO = TRANSLATE(SUBSTR(REG.NUMERO_TITULO, 1, REG.TRACO - 1), 'A0123456789', 'A') ||",
        "                               TO_CHAR(NF.NOTA_SAIDA) || SUBSTR(REG.NUMERO_TITULO, REG.TRACO, LENGTH(REG.NUMERO_TITULO))",
        "         WHERE SEQUENCIAL_TITULO_PAGAR = REG.SEQUENCIAL_TITULO_PAGAR;",
        "      ELSE",
        "        UPDATE KORVA_FIN.TITULO_PAGAR",
        "           SET NUMERO_TITULO = TRANSLATE(REG.NUMERO_TITULO, 'A0123456789', 'A') ||",
        "                               TO_CHAR(NF.NOTA_SAIDA) || '-' || TO_CHAR(REG.LINHA)",
        "         WHERE SEQUENCIAL_TITULO_PAGAR = REG.SEQUENCIAL_TITULO_PAGAR;",
        "      END IF;",
        "    END LOOP;",
        "  END LOOP;",
        "END;",
    });
    Q_ValidaRomaneio = ConsultaNomeada(this, "Q_ValidaRomaneio", {
        "select /*PRG# 4405*/ distribuir",
        "  from KORVA_VEN.ROMANEIO",
        " where sequencial_romaneio = :sequencial_romaneio",
    });
    Q_Notas = ConsultaNomeada(this, "Q_Notas", {
        "SELECT /*PRG# 4405*/ N.id_nota_fiscal, N.sequencial_nota_saida",
        "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ROMANEIO R",
        " WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "   AND (R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio OR R.SEQUENCIAL_ROMANEIO_MESTRE = :sequencial_romaneio)",
        " ORDER BY N.sequencial_nota_saida",
    });
    Q_Documentos_Financeiros = ConsultaNomeada(this, "Q_Documentos_Financeiros", {});
    U_Faturamento::SqlDocumentosFinanceiros(*Q_Documentos_Financeiros);
}

void U_Faturamento::SqlDocumentosFinanceiros(db::TQuery& q, bool representanteCliente) {
    q.SQL().Clear();
    q.SQL().Add("select /*PRG# 4405*/ n.codigo_empresa, r.distribuir,");
    if (representanteCliente)
        for (const char* l : {"       (select count(*) from korva_ven.pedido pd, korva_fin.cliente c,",
                              "               korva_fin.representante rp, korva_fin.tipo_comissao tc",
                              "         where pd.sequencial_romaneio = n.sequencial_romaneio",
                              "           and c.codigo_cliente = pd.codigo_cliente",
                              "           and rp.codigo_representante = pd.codigo_representante",
                              "           and rp.id_entidade = c.id_entidade",
                              "           and tc.id_tipo_comissao = rp.id_tipo_comissao",
                              "           and tc.composicao = 'R') DOVOZEDA,"})
            q.SQL().Add(l);
    else
        for (const char* l : {"       (select count(*) from korva_ven.distribuicao_dovozeda d",
                              "         where d.sequencial_pedido = n.sequencial_pedido) DOVOZEDA,"})
            q.SQL().Add(l);
    for (const char* l : {
             "       n.sequencial_romaneio,",
             "       decode(nvl(ec.tipo,ecn.tipo),'CA','S','N') duplicata,",
             "       n.sequencial_nota_saida,",
             "       (select nf.origem from korva_nfe.nota_fiscal nf where nf.id_nota_fiscal = n.id_nota_fiscal) origem",
             "  from korva_mat.nota_saida n, korva_ven.romaneio r, korva_ven.pedido p,",
             "       korva_fin.especie_cobranca ec,",
             "       (select t.sequencial_nota_saida, max(e.tipo) tipo",
             "          from korva_fin.titulo_receber t, korva_fin.especie_cobranca e",
             "         where e.id_especie_cobranca = t.id_especie_cobranca",
             "         group by t.sequencial_nota_saida) ecn",
             " where n.id_nota_fiscal IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7)",
             "   and r.sequencial_romaneio(+) = n.sequencial_romaneio",
             "   and p.sequencial_pedido(+) = n.sequencial_pedido",
             "   and ec.id_especie_cobranca(+) = p.id_especie_cobranca",
             "   and ecn.sequencial_nota_saida(+) = n.sequencial_nota_saida",
             " order by n.sequencial_nota_saida desc",
         })
        q.SQL().Add(l);
}

// ---- values shared with the weight check ----------------------------------------------------

rtl::TDateTime TF_Faturamento::DataFaturamento() const {
    return FparametroControleDataFaturamento == 1 ? DedureDateTimeEdit3_new->Date() : DedureDateTimeEdit3->Date();
}

void TF_Faturamento::LimitesPesagem(double& Maximo, double& Minimo) const {
    if (Q_PesoTipoFrota->Active() && !Q_PesoTipoFrota->IsEmpty()) {
        Maximo = Numero(Q_PesoTipoFrota->FieldByName("PESO_MAXIMO_FROTA_BALANCAO"));
        Minimo = Numero(Q_PesoTipoFrota->FieldByName("PESO_MINIMO_FROTA_BALANCAO"));
    } else {
        Maximo = Parametro("PESO_MAXIMO_BALANCAO");
        Minimo = Parametro("PESO_MINIMO_BALANCAO");
    }
}

double TF_Faturamento::DiferencaPesagem() const {
    auto valor = [](db::TQuery* q, const char* campo) {
        return q->Active() && !q->IsEmpty() ? Numero(q->FieldByName(campo)) : 0.0;
    };
    // Kilograms to the gram, so that a difference equal to a limit is equal.
    const double d = valor(Q_Pesagem, "PESO_LIQUIDO_PESAGEM") - valor(Q_PesoRomaneios, "PESO_TOTAL_EXPEDIDO");
    return std::round(d * 1000.0) / 1000.0;
}

void TF_Faturamento::GravaDiferencaPeso(double Diferenca, double Pesagem) {
    foundation_detail::Consulta q;
    q.Linha("BEGIN /*PRG# 4405*/")
        .Linha("  UPDATE KORVA_VEN.ROMANEIO SET")
        .Linha("         DIFERENCA_PESO = :DIFERENCA_PESO,")
        .Linha("         USUARIO_LIBERACAO_PESO = NULL,")
        .Linha("         DATA_LIBERACAO_PESO = NULL,")
        .Linha("         JUSTIFICATIVA_LIBERACAO_PESO = NULL")
        .Linha("   WHERE ID_PESAGEM = :ID_PESAGEM")
        .Linha("     and DATA_LIBERACAO_PESO IS NULL; ")
        .Linha("  COMMIT;")
        .Linha("END;");
    q.ParamByName("DIFERENCA_PESO").SetAsFloat(Diferenca);
    q.ParamByName("ID_PESAGEM").SetAsFloat(Pesagem);
    q.ExecSQL();
}

// ---- billing execution -----------------------------------------------------------------------------

bool TF_Faturamento::faturar() {
    using billing_detail::Vazio;
    Timer1->SetEnabled(false);
    const double romaneio = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    const double empresaRomaneio = Q_Romaneio->FieldByName("CODIGO_EMPRESA").AsFloat();
    const std::string numero = rtl::FloatToStr(romaneio);
    const std::string ramo = U_KORVA::RetornaRamoAtividade(empresaRomaneio);
    const bool mestreFilhos = nota_saida_detail::FrigOuSoap(ramo);
    const std::string distribuicao =
        Q_Parametros->Active() && !Q_Parametros->IsEmpty() ? Q_Parametros->FieldByName("DISTRIBUICAO_DOVOZEDA").AsString()
                                                           : std::string();

    // 2. Exported quantities against the items shipped without the reader.
    Q_ItemPedidoExportacao->Close();
    Q_ItemPedidoExportacao->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    Q_ItemPedidoExportacao->Open();
    for (Q_ItemPedidoExportacao->First(); !Q_ItemPedidoExportacao->Eof(); Q_ItemPedidoExportacao->Next()) {
        Q_ValidaPedidoSemLeitor->Close();
        Q_ValidaPedidoSemLeitor->ParamByName("sequencial_pedido")
            .SetAsFloat(Q_ItemPedidoExportacao->FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        Q_ValidaPedidoSemLeitor->ParamByName("sequencial_produto")
            .SetAsFloat(Q_ItemPedidoExportacao->FieldByName("SEQUENCIAL_PRODUTO").AsFloat());
        Q_ValidaPedidoSemLeitor->Open();
        const std::string produto = Q_ItemPedidoExportacao->FieldByName("DESCRICAO_PRODUTO").AsString();
        if (Q_ValidaPedidoSemLeitor->IsEmpty())
            billing_detail::Recusa("ATENÇÃO! Produto : " + produto + ", não encontrato para o Faturamento!", vcl::mtWarning);
        const db::TField& peso = Q_ValidaPedidoSemLeitor->FieldByName("QUANTIDADE_PESO");
        const db::TField& exportada = Q_ItemPedidoExportacao->FieldByName("QUANTIDADE_EXPORTADA");
        // at the export record's four decimals: only the binary residue of the sum is no difference
        if (std::round(Numero(peso) * 10000.0) != std::round(Numero(exportada) * 10000.0) ||
            peso.IsNull() != exportada.IsNull())
            billing_detail::Recusa("ATENÇÃO! O produto: " + produto + ", possui a quantidade a faturar de ( " +
                                  peso.DisplayText() + " ) e a quantidade exportada de ( " + exportada.DisplayText() +
                                  " ) !",
                              vcl::mtWarning);
    }

    // 3. Freight closing.
    if (Parametro("FECHAMENTO_FRETE_FATURAMENTO") == 1) {
        foundation_detail::Consulta q;
        q.Linha("SELECT CODIGO_MODALIDADE_FRETE, data_fechamento_frete ")
            .Linha("  FROM KORVA_VEN.ROMANEIO R")
            .Linha(" WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO")
            .Linha("   AND R.FRETE = 'E'")
            .Linha("   AND NVL(R.VALOR_FRETE,0) = 0");
        q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        q.Open();
        // a list without a modality counts as modality 0, as the closing button reads it
        if (!q.IsEmpty() && Numero(q.FieldByName("CODIGO_MODALIDADE_FRETE")) == 0)
            billing_detail::Recusa("ATENÇÃO! Valor do Frete não informado no Romaneio.", vcl::mtWarning);
        if (Numero(Q_Romaneio->FieldByName("CODIGO_MODALIDADE_FRETE")) == 0 &&
            Q_Romaneio->FieldByName("DATA_FECHAMENTO_FRETE").IsNull())
            billing_detail::Recusa(
                "ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o faturamento do "
                "Romaneio: " + numero,
                vcl::mtWarning);
    }

    // 4. The meat-trader distribution.
    const bool dovozeda = Numero(Q_Romaneio->FieldByName("DOVOZEDA")) > 0;
    const bool distribuirC = Q_Romaneio->FieldByName("DISTRIBUIR").AsString() == "C";
    if (distribuicao == "A" && (dovozeda || (distribuirC && mestreFilhos))) {
        Q_Distribuicao->Close();
        Q_Distribuicao->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        Q_Distribuicao->Open();
        if (Q_Distribuicao->IsEmpty()) {
            vcl::ShowMessage("É necessário fazer a distribuição! ");
            rtl::Abort();
        }
    }

    // 5. The truck's weighing.
    const db::TField& idPesagem = Q_Romaneio->FieldByName("ID_PESAGEM");
    if (Parametro("DESABILITAR_PESAGEM_BALANCAO") == 0) {
        if (Vazio(idPesagem)) {
            if (Numero(Q_Romaneio->FieldByName("OBRIGA_CONFERENCIA_PESAGEM")) > 0)
                billing_detail::Recusa("Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por favor, informe "
                                  "a pesagem para continuar com o faturamento!",
                                  vcl::mtError);
        } else {
            foundation_detail::Consulta q;
            q.Linha("SELECT P.ID_PESAGEM,")
                .Linha("       TO_CHAR(P.DATA_CRIACAO, 'DD/MM/YYYY') DATA")
                .Linha("  FROM KORVA_PEC.PESAGEM P")
                .Linha(" WHERE P.ID_PESAGEM = :ID_PESAGEM")
                .Linha("   AND NVL(P.PESO_BRUTO, 0) = 0");
            q.ParamByName("ID_PESAGEM").SetAsFloat(idPesagem.AsFloat());
            q.Open();
            if (!q.IsEmpty())
                billing_detail::Recusa("ATENÇÃO! A Pesagem número " + q.FieldByName("ID_PESAGEM").AsString() + " do dia " +
                                      q.FieldByName("DATA").AsString() + " não possui \"Peso Bruto\" informado!",
                                  vcl::mtWarning);
        }
    }

    // 6. The weight tolerance, whatever the weighing switch says.
    Q_Pesagem->Close();
    Q_Pesagem->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    Q_Pesagem->Open();
    // The hooks' and pallets' weights read as the weights they are, beside the
    // counts they come from.
    billing_detail::Formato(*Q_Pesagem, {"QUANTIDADE_GANCHO", "QUANTIDADE_PALLET", "PESO_GANCHO", "PESO_PALLET"},
                            "##,##0.000");
    billing_detail::Formato(*Q_Pesagem, {"PESO_LIQUIDO_PESAGEM", "TARA_PESAGEM", "PESO_BRUTO_PESAGEM"}, "###,###,##0");
    billing_detail::Formato(*Q_Pesagem, {"QTDE_CAIXAS_ROMANEIO"}, "##,##0");
    billing_detail::Formato(*Q_Pesagem,
                            {"PESO_LIQUIDO_ROMANEIO", "PESO_BRUTO_ROMANEIO", "DIFERENCA_PESO", "DIFERENCA_PESO_CAIXARIA",
                             "DIFERENCA_PESO_TENDAL"},
                            "###,###,##0.000");
    // Only a list with shipped items has a weighing to compare: without them
    // the loaded weight would count items not shipped against nothing.
    const rtl::Variant pesagem = Q_Pesagem->IsEmpty() ? rtl::Variant() : Q_Pesagem->FieldByName("ID_PESAGEM").Value();
    for (db::TQuery* q : {Q_PesoRomaneios, Q_PesoTipoFrota}) {
        q->Close();
        if (pesagem.IsNullOrEmpty())
            q->ParamByName("ID_PESAGEM").Clear();
        else
            q->ParamByName("ID_PESAGEM").SetValue(pesagem);
        q->Open();
    }
    billing_detail::Formato(*Q_PesoRomaneios, {"PESO_TOTAL_GANCHO", "PESO_TOTAL_PALLET"}, "##,##0.000");
    billing_detail::Formato(*Q_PesoRomaneios, {"QUANTIDADE_EXPEDIDO"}, "##,##0");
    billing_detail::Formato(*Q_PesoRomaneios, {"QUANTIDADE_PESO", "PESO_TOTAL_EXPEDIDO"}, "###,###,##0.000");
    billing_detail::Formato(*Q_PesoTipoFrota, {"PESO_MAXIMO_FROTA_BALANCAO", "PESO_MINIMO_FROTA_BALANCAO"}, "##,##0");
    if (!pesagem.IsNullOrEmpty()) {
        double maximo = 0, minimo = 0;
        LimitesPesagem(maximo, minimo);
        const double diferenca = DiferencaPesagem();
        GravaDiferencaPeso(diferenca > maximo || diferenca < -minimo ? diferenca : 0, pesagem.AsFloat());
    }
    {
        foundation_detail::Consulta q;
        q.Linha("SELECT DIFERENCA_PESO, ID_PESAGEM, USUARIO_LIBERACAO_PESO, JUSTIFICATIVA_LIBERACAO_PESO")
            .Linha("  FROM KORVA_VEN.ROMANEIO")
            .Linha(" WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
        q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        q.Open();
        if (!q.IsEmpty() && Numero(q.FieldByName("DIFERENCA_PESO")) != 0 && !q.FieldByName("ID_PESAGEM").IsNull() &&
            q.FieldByName("USUARIO_LIBERACAO_PESO").IsNull() && q.FieldByName("JUSTIFICATIVA_LIBERACAO_PESO").IsNull()) {
            rtl::TFreeOnExit<TF_VerificaPeso> tela(vcl::CreateForm<TF_VerificaPeso>(this, F_VerificaPeso));
            if (tela->ShowModal() != vcl::mrOk) rtl::Abort();
        }
    }

    // 7. At least one approved order over the list and its children.
    {
        foundation_detail::Consulta q;
        q.Linha("SELECT COUNT(*) PEDIDOS, NVL(SUM(DECODE(P.SITUACAO, 'E', 1, 0)), 0) PENDENTES")
            .Linha("  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R")
            .Linha(" WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO")
            .Linha(std::string("   AND ") + kMestreOuFilho);
        q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        q.Open();
        if (q.FieldByName("PEDIDOS").AsFloat() == q.FieldByName("PENDENTES").AsFloat()) {
            vcl::MessageDlg("Todos os pedidos deste romaneio estão com a situação Pendente. \r\nPara faturar é "
                            "necessário que haja pelo menos um pedido Aprovado.",
                            vcl::mtWarning, {vcl::mbOK}, 0);
            return false;
        }
    }

    // 8.
    if (vcl::MessageDlg("Confirma a geração do Faturamento ?", vcl::mtInformation, {vcl::mbYes, vcl::mbNo}, 0) !=
        vcl::mrYes)
        return false;

    // 9 to 16: one transaction; the weighing difference and whatever the
    // digitable-line block committed stay when it rolls back.
    db::TDatabase* banco = Q_Romaneio->Database();
    if (!banco->InTransaction()) banco->StartTransaction();
    // An emptied date field bills on the procedure's own date (the company's
    // open billing day).
    const rtl::TDateTime data = DataFaturamento();
    auto passaData = [data](db::TParam& p) {
        if (data == vcl::NullDate)
            p.Clear();
        else
            p.SetAsDateTime(data);
    };
    // The label goes and the list is read again, billed or not.
    auto relista = [this] {
        LblMensagem->SetVisible(false);
        Q_Romaneio->Close();
        Q_Romaneio->Open();
    };
    bool desfeito = false;
    try {
        LblMensagem->SetVisible(Parametro("INCLUIR_LINHA_DIGITAVEL_DANFE") == 1);
        LblMensagem->SetCaption("Gerando o Faturamento...");
        vcl::Application->ProcessMessages();

        // 10.
        {
            foundation_detail::Consulta q;
            if (mestreFilhos) {
                q.Linha("BEGIN ")
                    .Linha("  FOR REG IN ( SELECT R.SEQUENCIAL_ROMANEIO ")
                    .Linha("FROM KORVA_VEN.ROMANEIO R ")
                    .Linha("WHERE R.SEQUENCIAL_ROMANEIO = :seq_romaneio ")
                    .Linha("OR R.SEQUENCIAL_ROMANEIO_MESTRE = :seq_romaneio ) LOOP ")
                    .Linha("KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(REG.SEQUENCIAL_ROMANEIO, :data); ")
                    .Linha("  END LOOP;")
                    .Linha("END;");
                passaData(q.ParamByName("data"));
            } else {
                q.Linha("BEGIN /*PRG# 4405*/ ")
                    .Linha(" KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:seq_romaneio); ")
                    .Linha("END;");
            }
            q.ParamByName("seq_romaneio").SetAsFloat(romaneio);
            q.ExecSQL();
        }

        // 11. Bank slips with their digitable lines.
        Q_ContaTipoParametroCR->Close();
        Q_ContaTipoParametroCR->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        Q_ContaTipoParametroCR->Open();
        if (Q_ContaTipoParametroCR->FieldByName("QUANTIDADE_CONTAS").AsFloat() == 0 &&
            Parametro("INCLUIR_LINHA_DIGITAVEL_DANFE") == 1 && Numero(Q_Romaneio->FieldByName("QUANTIDADE_BOLETOS")) > 0) {
            LblMensagem->SetCaption("Atualizando Linha Digitável...");
            LblMensagem->SetCaption("Gerando Boleto para os Títulos do Romaneio " + numero + " ...");
            GeraBoletosRomaneio(true, romaneio);
            foundation_detail::Consulta q;
            q.Linha(" begin ")
                .Linha("korva_nfe.pkg_nota_fiscal.atualiza_linha_digitavel(:p_sequencial_romaneio, ")
                .Linha(":p_codigo_empresa);")
                .Linha("commit;")
                .Linha(" end;  ");
            q.ParamByName("p_sequencial_romaneio").SetAsFloat(romaneio);
            q.ParamByName("p_codigo_empresa").SetAsFloat(empresaRomaneio);
            q.ExecSQL();
        }

        // 12.
        Q_Atualiza_Nr_Titulo->ParamByName("ROMANEIO").SetAsFloat(romaneio);
        Q_Atualiza_Nr_Titulo->ExecSQL();

        // 13. The meat-trader invoices.
        if (mestreFilhos) {
            Q_ValidaRomaneio->Close();
            Q_ValidaRomaneio->ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
            Q_ValidaRomaneio->Open();
            const bool distribuirBanco =
                !Q_ValidaRomaneio->IsEmpty() && Q_ValidaRomaneio->FieldByName("distribuir").AsString() == "C";
            if (dovozeda || distribuirC || distribuirBanco) {
                if (distribuicao != "A") {
                    if (vcl::MessageDlg("Deseja distribuir?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) ==
                        vcl::mrYes) {
                        distribuido = true;
                        rtl::TFreeOnExit<TF_Gera_Nota_Saida> g(vcl::CreateForm<TF_Gera_Nota_Saida>(this, F_Gera_Nota_Saida));
                        g->ShowModal();
                        desfeito = g->faturamentoDesfeito;
                    } else {
                        distribuido = false;
                    }
                } else {
                    distribuido = true;
                    foundation_detail::Consulta q;
                    q.Linha(" BEGIN /*PRG# 4405*/ ")
                        .Linha(" KORVA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_DOVOZEDA(:sequencial_romaneio, :data); ")
                        .Linha(" END;  ");
                    q.ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
                    passaData(q.ParamByName("data"));
                    q.ExecSQL();
                    Q_Atualiza_Nr_Titulo_Dovozeda->ParamByName("ROMANEIO").SetAsFloat(romaneio);
                    Q_Atualiza_Nr_Titulo_Dovozeda->ExecSQL();
                }
            }
        }

        // Left without any note, the screen undid the list's billing and
        // committed: no manifest, no reclassification and no success for a
        // list that is no longer billed.
        if (desfeito) {
            if (banco->InTransaction()) banco->Commit();
            relista();
            return false;
        }

        // 14. The automatic MDF-e of the company's own carrier.
        {
            foundation_detail::Consulta q;
            q.Linha(" select nvl(t.gera_mdfe_automatico,0) gera_mdfe_automatico  ")
                .Linha("   from KORVA_VEN.TRANSPORTADORA t, KORVA_FIS.EMPRESA e ")
                .Linha("  where t.cgc = e.cgc ")
                .Linha("    and e.codigo_empresa = :codigo_empresa ");
            q.ParamByName("codigo_empresa").SetAsFloat(empresaRomaneio);
            q.Open();
            if (!q.IsEmpty() && q.FieldByName("gera_mdfe_automatico").AsFloat() == 1) {
                foundation_detail::Consulta m;
                if (mestreFilhos) {
                    m.Linha("BEGIN ")
                        .Linha("  FOR REG IN ( SELECT R.SEQUENCIAL_ROMANEIO ")
                        .Linha("FROM KORVA_VEN.ROMANEIO R ")
                        .Linha("WHERE R.SEQUENCIAL_ROMANEIO = :seq_romaneio ")
                        .Linha("OR R.SEQUENCIAL_ROMANEIO_MESTRE = :seq_romaneio ) LOOP ")
                        .Linha(" KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(REG.SEQUENCIAL_ROMANEIO, 1); ")
                        .Linha("  END LOOP;")
                        .Linha("END;");
                } else {
                    m.Linha("BEGIN  ").Linha(" KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:seq_romaneio, 1); ").Linha("END;");
                }
                m.ParamByName("seq_romaneio").SetAsFloat(romaneio);
                m.ExecSQL();
            }
        }

        // 15.
        PostaReclassificacao(numero, "I");

        // 16.
        if (banco->InTransaction()) banco->Commit();
    } catch (...) {
        if (banco->InTransaction()) banco->Rollback();
        throw;
    }

    // 17.
    LblMensagem->SetCaption("Processamento Concluído!");
    vcl::MessageDlg("Processamento Concluído!", vcl::mtInformation, {vcl::mbOK}, 0);
    relista();
    // The day's counters take the notes just made, as every billing action refreshes them.
    if (FparametroControleDataFaturamento == 1) AtualizaPainel();
    return true;
}

// ---- bank slips ------------------------------------------------------------------------------------

void TF_Faturamento::GeraBoletosRomaneio(bool SomenteLinhaDigitavel, double Romaneio) {
    Q_Notas->Close();
    Q_Notas->ParamByName("sequencial_romaneio").SetAsFloat(Romaneio);
    Q_Notas->Open();
    U_KORVA::LimpaClausulaIn(7);
    U_KORVA::LimpaClausulaIn(9);
    int notas = 0;
    for (Q_Notas->First(); !Q_Notas->Eof(); Q_Notas->Next(), ++notas) {
        U_KORVA::InsereClausulaIn(7, Q_Notas->FieldByName("ID_NOTA_FISCAL").Value());
        U_KORVA::InsereClausulaIn(9, Q_Notas->FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    }
    Q_Documentos_Financeiros->Close();
    Q_Documentos_Financeiros->Open();

    TF_eDocImpressaoBoleto* gerenciador = nullptr;
    auto limpa = [&] {
        U_KORVA::LimpaClausulaIn(7);
        U_KORVA::LimpaClausulaIn(9);
        if (gerenciador) gerenciador->Free();
        gerenciador = nullptr;
    };
    try {
        gerenciador = vcl::CreateForm<TF_eDocImpressaoBoleto>(vcl::Application);
        gerenciador->Faturamento = 1;
        gerenciador->Empresa = Q_Documentos_Financeiros->IsEmpty()
                                   ? 0
                                   : Q_Documentos_Financeiros->FieldByName("CODIGO_EMPRESA").AsFloat();
        if (notas > 0) {
            rtl::TFreeOnExit<vcl::TForm> edoc(Aberturas::Abre<Aberturas::TF_eDoc>(vcl::Application));
            if (ContasHomologadas()) gerenciador->GerenciarGeracaoBoleto(opVisualizar, false, SomenteLinhaDigitavel, false);
        }
    } catch (...) {
        limpa();
        throw;
    }
    limpa();
}

bool TF_Faturamento::ContasHomologadas() {
    foundation_detail::Consulta q;
    q.Linha("SELECT /*PRG# 4405*/ TR.ID_ESPECIE_COBRANCA,")
        .Linha("       nvl(tr.seq_conta_correspondente, nvl(tr.sequencial_conta_corrente,bc.sequencial_conta_corrente)) CONTA_CORRENTE,")
        .Linha("       cc.numero_conta || '-' || cc.digito conta")
        .Linha("  FROM KORVA_FIN.TITULO_RECEBER TR, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT,")
        .Linha("       KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.BANCO BC, KORVA_FIN.CONTA_CORRENTE CC")
        .Linha(" WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7)")
        .Linha("   AND RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA")
        .Linha("   AND TR.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER")
        .Linha("   AND BC.CODIGO_BANCO(+) = TR.CODIGO_BANCO")
        .Linha("   AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = nvl(tr.seq_conta_correspondente, nvl(tr.sequencial_conta_corrente,bc.sequencial_conta_corrente))")
        .Linha(" GROUP BY TR.ID_ESPECIE_COBRANCA,")
        .Linha("       nvl(tr.seq_conta_correspondente, nvl(tr.sequencial_conta_corrente,bc.sequencial_conta_corrente)),")
        .Linha("       cc.numero_conta || '-' || cc.digito");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        if (!U_KORVA::VerificaHomologacaoBoleto(q.FieldByName("conta").AsString(), true,
                                                Numero(q.FieldByName("CONTA_CORRENTE")),
                                                Numero(q.FieldByName("ID_ESPECIE_COBRANCA"))))
            return false;
    return true;
}

// ---- reclassification ----------------------------------------------------------------------------

void TF_Faturamento::PostaReclassificacao(const std::string& Romaneio, const std::string& Operacao) {
    // the local checks' own errors are no failure to reach the service
    const double numero = U_Geral::TextoParaValor(Romaneio, 0);
    if (!PossuiReclassificacao(numero) || !U_KORVA::IntegracaoRecursoHabilitado("QuivelorWebhooks", "Reclassificacao"))
        return;
    try {
        std::string resultado;
        {
            Webhooks_API_Reclassificacao::TReclassificacao reclassificacao(nullptr);
            resultado = reclassificacao.Post_Reclassificacao(Romaneio, Operacao, "FAT", "N");
        }
        if (resultado != "OK") throw rtl::Exception(resultado);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao comunicar com o WebHooks \r") + e.what());
    }
}

bool TF_Faturamento::PossuiReclassificacao(double Romaneio) {
    foundation_detail::Consulta q;
    q.Linha("select 1")
        .Linha("  from KORVA_VEN.PEDIDO pd")
        .Linha(" where pd.sequencial_romaneio = :sequencial_romaneio")
        .Linha("   and exists (select 1")
        .Linha("                 from KORVA_VEN.ITEM_PEDIDO ip, KORVA_VEN.ITEM_PEDIDO_LOTE il,")
        .Linha("                      KORVA_VEN.CONTA_CORRENTE_PRODUTO cc, KORVA_VEN.PRODUTO pc,")
        .Linha("                      KORVA_VEN.PRODUTO pl, KORVA_MAT.MATERIAL m, KORVA_FIS.TIPO_ITEM_EFD te")
        .Linha("                where ip.sequencial_pedido = pd.sequencial_pedido")
        .Linha("                  and il.sequencial_item_pedido = ip.sequencial_item_pedido")
        .Linha("                  and ip.seq_conta_corrente_entrada = cc.sequencial_conta_corrente")
        .Linha("                  and pc.sequencial_produto = cc.sequencial_produto")
        .Linha("                  and pl.sequencial_produto = il.sequencial_produto")
        .Linha("                  and m.codigo_material = pc.codigo_material")
        .Linha("                  and te.id_tipo_item_efd = m.id_tipo_item_efd)");
    q.ParamByName("sequencial_romaneio").SetAsFloat(Romaneio);
    q.Open();
    return !q.IsEmpty();
}
