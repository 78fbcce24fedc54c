// The NF-e's TX2 text built by the native manager from the stored note:
// line by line, the rules of the item and header fields, and as the
// components' converter and the NF-e 4.00 schema take it.
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeHttpServer.h"
#include "FusoDoProcesso.h"
#include "ManagerFixture.h"
#include "billing/edoc/U_eDocObservacao.h"
#include "NFeEnvioFixture.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace {

using fiscaltest::TEmitenteLongo;
using fiscaltest::TNotaTeste;

class NFeTX2 : public fiscaltest::NFeNativoTest {
protected:
    // On the native screen unless `tela` names another.
    std::vector<std::string> Montar(int id, TF_eDoc_Base* tela = nullptr) {
        TNFe nfe;
        nfe.id_nota = id;
        (tela ? *tela : *f).montarTX2NFe(nfe);
        texto = nfe.NFe->Text();
        chave = nfe.chave_acesso;
        return Linhas(*nfe.NFe);
    }
    int VendaEmDolar(const std::string& condicao);
    std::vector<std::string> Cobranca(int id);
    // The converter and the schema (through the signature) accept the text:
    // the signed XML, empty when refused.
    std::string Aceito() {
        try {
            std::string xml = f->spdNFe->AssinarNota(f->spdNFe->ConverterLoteParaXml(texto));
            EXPECT_FALSE(xml.empty());
            return xml;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << texto;
        }
        return "";
    }
    // The lines of one item group (1-based), without its markers.
    static std::vector<std::string> Item(const std::vector<std::string>& l, int n) {
        std::vector<std::string> r;
        int atual = 0;
        bool dentro = false;
        for (const std::string& s : l) {
            if (s == "INCLUIRITEM") dentro = ++atual == n;
            else if (s == "SALVARITEM") dentro = false;
            else if (dentro) r.push_back(s);
        }
        return r;
    }
    // The header's ICMS base and value lines.
    static std::vector<std::string> TotaisIcms(const std::vector<std::string>& l) {
        std::vector<std::string> r;
        for (const std::string& s : l)
            if (s.rfind("VBC_W03=", 0) == 0 || s.rfind("VICMS_W04=", 0) == 0) r.push_back(s);
        return r;
    }
    // The referenced-document groups, with their markers.
    static std::vector<std::string> Referencias(const std::vector<std::string>& l) {
        std::vector<std::string> r;
        bool dentro = false;
        for (const std::string& s : l) {
            if (s == "INCLUIRPARTE=Nref") dentro = true;
            if (dentro) r.push_back(s);
            if (s == "SALVARPARTE=Nref") dentro = false;
        }
        return r;
    }
    // The lines of the fields named, in the text's order.
    static std::vector<std::string> Campos(const std::vector<std::string>& l, std::initializer_list<const char*> campos) {
        std::vector<std::string> r;
        for (const std::string& s : l)
            for (const char* campo : campos)
                if (s.rfind(campo, 0) == 0) r.push_back(s);
        return r;
    }
    static bool Tem(const std::vector<std::string>& l, const std::string& prefixo) {
        return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(prefixo, 0) == 0; });
    }
    // The stored note anew, on the company's defaults: regime 3, layout
    // 4.00, homologation, no technical note in force.
    void NotaNova(const TNotaTeste& n = TNotaTeste()) {
        for (const char* t : {"KORVA_FIN.TITULO_RECEBER", "KORVA_NFE.ITEM_NOTA", "KORVA_MAT.NOTA_SAIDA",
                              "KORVA_NFE.NOTA_FISCAL", "KORVA_PDV.NOTA_TECNICA_VIGENCIA", "KORVA_FIS.PARAMETRO_LIVROS"})
            erp.Exec(std::string("DELETE FROM ") + t);
        erp.Exec("UPDATE KORVA_FIS.EMPRESA SET REGIME_TRIBUTARIO = 3");
        erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_XML = '4.00'");
        f->lblAmbiente->SetCaption("Homologação");
        Nota(n);
    }
    void Vigente(const char* nota, const char* versao, const char* ambiente = "H") {
        erp.Exec(std::string("INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_TECNICO, MODELO_DOCUMENTO, VERSAO, "
                             "AMBIENTE, DATA_VIGENCIA) VALUES ('") + nota + "', '55', " + versao + ", '" + ambiente +
                 "', TO_DATE('01/01/2024', 'DD/MM/YYYY'))");
    }
    std::string texto, chave;
    // The columns set on the stored note and on its items 1 and 2.
    struct Alteracao {
        std::vector<std::string> nota, um, dois;
    };
    void Altera(const Alteracao& a) {
        auto conjunto = [](const std::vector<std::string>& colunas) {
            std::string s;
            for (const std::string& c : colunas) s += (s.empty() ? "" : ", ") + c;
            return s;
        };
        if (!a.nota.empty()) erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET " + conjunto(a.nota));
        if (!a.um.empty()) erp.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET " + conjunto(a.um) + " WHERE ID_ITEM_NOTA = 210001");
        if (!a.dois.empty())
            erp.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET " + conjunto(a.dois) + " WHERE ID_ITEM_NOTA = 210002");
    }
    // Item 1 on CST 10 with ST of 50.00, 20.00 of it FCP-ST, beside item 2
    // (CST 60) with 3.00 of FCP-ST retained before; the note's totals and
    // value with them.
    static Alteracao StComFcpStRetido() {
        return {{"VALOR_BASE_ICMS_ST = 1000", "VALOR_ICMS_ST = 50", "VALOR_FCP_ST = 20", "VALOR_FCP_ST_RETIDO = 3",
                 "VALOR_TOTAL = 2050"},
                {"SITUACAO_ICMS = '010'", "MODALIDADE_BC_ST = 4", "MVA_ST = 40", "BASE_ICMS_ST = 1000",
                 "ALIQUOTA_ICMS_ST = 5", "VALOR_ICMS_ST = 50", "BASE_FCP_ST = 1000", "ALIQUOTA_FCP_ST = 2",
                 "VALOR_FCP_ST = 20"},
                {"BASE_FCP_ST_RETIDO = 150", "ALIQUOTA_FCP_ST_RETIDO = 2", "VALOR_FCP_ST_RETIDO = 3"}};
    }
    // `digitada` saved in "Observações" of NF-e 21000 in the manager: its
    // text and its XML carry `infCpl`.
    void ObservacaoNaNFe(const char* digitada, const std::string& infCpl) {
        erp.Ui().OnModal<TF_eDocObservacao>("TF_eDocObservacao", [&](TF_eDocObservacao& o) {
            erp.Ui().Type(o.DBMemo1, digitada);
            erp.Ui().Click(o.B_Grava);
        });
        erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
            t.observacoes(nullptr);
            erp.Ui().CloseForm(&t);
        });
        f->gerenciarNFe(21000);
        const std::vector<std::string> l = Montar(21000);
        EXPECT_NE(std::find(l.begin(), l.end(), "INFCPL_Z03=" + infCpl), l.end()) << texto;
        const std::string xml = f->spdNFe->AssinarNota(f->spdNFe->ConverterLoteParaXml(texto));
        EXPECT_NE(xml.find("<infCpl>" + infCpl + "</infCpl>"), std::string::npos) << xml;
    }
    // The manager-server screen in the native screen's environment; the caller frees it.
    TF_eDoc* TelaDoManager() {
        TF_eDoc* manager = nullptr;
        vcl::CreateForm<TF_eDoc>(nullptr, manager);
        manager->lblAmbiente->SetCaption(f->lblAmbiente->Caption());
        return manager;
    }
    // Card sales of collection kind `especie`, through the card company REDE of CNPJ `cnpj` as typed.
    void CartaoDaRede(int especie, const std::string& cnpj) {
        const std::string e = std::to_string(especie);
        erp.Script("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
                   "VALUES (" + e + ", 'CARTAO', 'CT', 'REDE');"
                   "INSERT INTO KORVA_FIN.CREDENCIADORA_CARTAO (ID_CREDENCIADORA_CARTAO, TIPO_INTEGRACAO_API, NOME, "
                   "CNPJ) VALUES (" + e + ", 'REDE', 'REDE SA', '" + cnpj + "')");
    }
    // Loading list `romaneio` billed (Fatura); with `especie`, a card sale of
    // that collection kind on a Visa transaction of its order.
    int Faturada(int romaneio, int especie) {
        if (!especie) return Fatura(romaneio, {});
        const std::string r = std::to_string(romaneio);
        const int id = Fatura(romaneio, {}, {", ID_ESPECIE_COBRANCA", ", " + std::to_string(especie)});
        erp.Exec("INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
                 "BANDEIRA, CODIGO_AUTORIZACAO) VALUES (" + r + ", " + r + ", 'Visa', 'A1B2')");
        return id;
    }

    // What the schema asks of a sale in Sao Paulo besides: the series, the
    // natures' names, the product's NCM, the recipients' districts and
    // towns; and customer 21004 abroad with export nature 7101, port 3 and
    // loading list 21300 of a master vehicle.
    void ParaOEsquema() {
        erp.Script(
            "UPDATE KORVA_VEN.PARAMETROS SET SERIE = '1';"
            "INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (21701, 'SAO PAULO', "
            "'SP', 3550308);"
            "INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (21702, 'HONG KONG', "
            "'EX', 9999999);"
            "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO) VALUES (5101, 'SA', "
            "'VENDA');"
            "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO) VALUES (7101, 'SA', "
            "'EXPORTACAO');"
            "INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO, CODIGO_NCM) "
            "VALUES (23, 23, '0201.30.00');"
            "UPDATE KORVA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 23;"
            "UPDATE KORVA_VEN.ENTIDADE SET BAIRRO = 'CENTRO' WHERE ID_ENTIDADE = 21003;"
            "INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('EX', 'EXTERIOR', '9');"
            "INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (351, 3514, 'Hong Kong');"
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ENDERECO, BAIRRO, CIDADE, UF, ID_PAIS) VALUES "
            "(21004, 'HONG KONG MEAT TRADING', '5566778', 'QUEENS ROAD 88', 'CENTRAL', 'HONG KONG', 'EX', 351);"
            "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (21004, "
            "'HONG KONG MEAT TRADING', 'EX', 21004);"
            "INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
            "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 9, '041', 7101, 0);"
            "INSERT INTO KORVA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (3, 'PORTO DE PARANAGUA', 'PR');"
            "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO, PLACA_VEICULO, UF_PLACA, "
            "NUMERO_LACRE) VALUES (21300, 1, 'A', 'mst-0a11', 'PR', 'LM 0001')");
    }
};

// What the clerk saves in the manager's "Observações" reaches the NF-e's
// complementary information after the note's own text, on one line.
TEST_F(NFeTX2, TheObservationsSavedInTheManagerFollowTheNotesOwnTextInTheNFe) {
    Romaneio({Numero(21000)});
    ObservacaoNaNFe("ENTREGAR\nNA DOCA 3", "PEDIDO 4521 ENTREGAR NA DOCA 3");
}

// An inbound note's observations, saved in the same dialog on the note
// received, follow its NF-e's own text on one line as well.
TEST_F(NFeTX2, TheObservationsSavedForAnInboundNoteFollowItsOwnTextInTheNFe) {
    Nota(Numero(21000));
    erp.Script(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES', SEQUENCIAL_NOTA = 5 "
        "WHERE ID_NOTA_FISCAL = 21000;"
        "DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 21000;"
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ID_NOTA_FISCAL) VALUES (5, 21000)");
    ObservacaoNaNFe("RECEBIDO\nNA DOCA 3", "PEDIDO 4521 RECEBIDO NA DOCA 3");
    EXPECT_EQ(Valor("SELECT OBSERVACOES_ADICIONAIS FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 5"),
              "RECEBIDO\r\nNA DOCA 3");
}

TEST_F(NFeTX2, TheStoredNoteBecomesItsTextLineByLineWithOneReferenceAndTheInstalments) {
    TNotaTeste n;
    n.referencia = true;  // the same key among the related documents and the producer notes
    const std::string k = Nota(n);
    const std::vector<std::string> l = Montar(n.id);
    const std::string dh = Valor("SELECT DATA_EMISSAOH FROM KORVA_NFE.VW_NFE2 WHERE ID_NOTA_FISCAL = 21000");
    auto venc = [&](int dias) { return rtl::FormatDateTime("yyyy-mm-dd", rtl::TDateTime(std::floor(rtl::Now().Value) + dias)); };
    const std::vector<std::string> esperado = {
        "INCLUIR", "VERSAO_A02=4.00", "ID_A03=NFe" + k, "CUF_B02=35", "CNF_B03=" + k.substr(35, 8),
        "NATOP_B04=VENDA DE PRODUCAO DO ESTABELECIMENTO", "MOD_B06=55", "SERIE_B07=1", "NNF_B08=21000",
        "DHEMI_B09=" + dh, "DHSAIENT_B10=" + dh, "TPNF_B11=1", "CMUNFG_B12=3550308", "TPIMP_B21=1", "TPEMIS_B22=1",
        "CDV_B23=" + k.substr(43), "TPAMB_B24=2", "FINNFE_B25=1", "INDFINAL_B25A=0", "INDPRES_B25B=9", "PROCEMI_B26=0",
        "VERPROC_B27=KORVA 1.0", "CNPJ_C02=12345678000190", "XNOME_C03=FRIGORIFICO MODELO LTDA", "XFANT_C04=FRIGOMODELO",
        "XLGR_C06=RODOVIA SP 300", "NRO_C07=KM 12", "XBAIRRO_C09=DISTRITO INDUSTRIAL", "CMUN_C10=3550308",
        "XMUN_C11=SAO PAULO", "UF_C12=SP", "CEP_C13=01001000", "CPAIS_C14=1058", "XPAIS_C15=BRASIL",
        "FONE_C16=1133334444", "IE_C17=123456789012", "CRT_C21=3", "CNPJ_E02=98765432000198",
        "XNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL", "INDIEDEST_E16A=1",
        "XLGR_E06=AV AFONSO PENA", "NRO_E07=1000", "XBAIRRO_E09=CENTRO", "CMUN_E10=3106200", "XMUN_E11=BELO HORIZONTE",
        "UF_E12=MG", "CEP_E13=30130001", "CPAIS_E14=1058", "XPAIS_E15=BRASIL", "IE_E17=0623079040081",
        "EMAIL_E19=compras@cliente.com.br", "VBC_W03=1000.00", "VICMS_W04=160.00", "VICMSDESON_W04A=0", "VBCST_W05=0",
        "VST_W06=0", "VFCPST_W06A=0.00", "VFCPSTRET_W06B=0.00", "VPROD_W07=2000.00", "VFRETE_W08=0", "VSEG_W09=0",
        "VDESC_W10=0", "VII_W11=0", "VIPI_W12=0", "VIPIDEVOL_W12A=0", "VPIS_W13=0", "VCOFINS_W14=0", "VOUTRO_W15=0",
        "VNF_W16=2000.00", "VTOTTRIB_W16A=0", "MODFRETE_X02=0", "CNPJ_X04=11222333000181",
        "XNOME_X06=TRANSPORTES RAPIDO LTDA", "IE_X07=987654326098", "XENDER_X08=RUA DAS CARRETAS 55",
        "XMUN_X09=SAO PAULO", "UF_X10=SP", "QVOL_X27=40", "ESP_X28=CAIXA", "PESOL_X31=800.500", "PESOB_X32=820.750",
        "INFCPL_Z03=PEDIDO 4521", "IDDEST_B11A=2", "VFCP_W04H=20.00",
        // the key reached by two documents, written once
        "INCLUIRPARTE=Nref", "REFNFE_BA02=35231212345678000190550010000000991000000990", "SALVARPARTE=Nref",
        "INCLUIRCOBRANCA", "NFAT_Y03=21000", "VORIG_Y04=2000.00", "VDESC_Y05=0.00", "VLIQ_Y06=2000.00", "SALVARCOBRANCA",
        "INCLUIRCOBRANCA", "NDUP_Y08=001", "DVENC_Y09=" + venc(30), "VDUP_Y10=1000.00", "SALVARCOBRANCA",
        "INCLUIRCOBRANCA", "NDUP_Y08=002", "DVENC_Y09=" + venc(60), "VDUP_Y10=1000.00", "SALVARCOBRANCA",
        "INCLUIRITEM", "NITEM_H02=1", "CPROD_I02=1001", "CEAN_I03=SEM GTIN", "XPROD_I04=CARNE BOVINA DESOSSADA RESFRIADA",
        "NCM_I05=02013000", "CFOP_I08=6101", "UCOM_I09=KG", "QCOM_I10=40.0000", "VUNCOM_I10A=25.0000000000",
        "VPROD_I11=1000.00", "CEANTRIB_I12=SEM GTIN", "UTRIB_I13=KG", "QTRIB_I14=40.0000", "VUNTRIB_I14A=25.0000000000",
        "INDTOT_I17B=1", "ORIG_N11=0", "CST_N12=00", "MODBC_N13=3", "VBC_N15=1000.00",
        // 18 % with 2 % of it for the poverty fund
        "PICMS_N16=16.0000", "VICMS_N17=160.00", "PFCP_N17B=2.0000", "VFCP_N17C=20.00", "CENQ_O06=999", "CST_O09=53",
        "CST_Q06=01", "VBC_Q07=1000.00", "PPIS_Q08=1.6500", "VPIS_Q09=16.50", "CST_S06=01", "VBC_S07=1000.00",
        "PCOFINS_S08=7.6000", "VCOFINS_S11=76.00", "VTOTTRIB_M02=0", "XPED_I60=PED4521", "NITEMPED_I61=000001",
        "SALVARITEM", "INCLUIRITEM", "NITEM_H02=2", "CPROD_I02=1002", "CEAN_I03=SEM GTIN",
        "XPROD_I04=CARNE BOVINA DESOSSADA RESFRIADA", "NCM_I05=02013000", "CFOP_I08=6101", "UCOM_I09=KG",
        "QCOM_I10=40.0000", "VUNCOM_I10A=25.0000000000", "VPROD_I11=1000.00", "CEANTRIB_I12=SEM GTIN", "UTRIB_I13=KG",
        "QTRIB_I14=40.0000", "VUNTRIB_I14A=25.0000000000", "INDTOT_I17B=1", "ORIG_N11=0", "CST_N12=60",
        "VBCSTRET_N26=0.00", "VICMSSTRET_N27=0.00", "PST_N26A=0.0000", "VICMSSUBSTITUTO_N26B=0.00",
        "VBCSTDEST_N31=0.00", "VICMSSTDEST_N32=0.00", "CENQ_O06=999", "CST_O09=53",
        // PIS and COFINS 07: the situation alone
        "CST_Q06=07", "CST_S06=07", "VTOTTRIB_M02=0", "XPED_I60=PED4521", "NITEMPED_I61=000002", "SALVARITEM",
        "INCLUIRPARTE=YA", "TPAG_YA02=99", "VPAG_YA03=2000.00", "SALVARPARTE=YA", "SALVAR"};
    EXPECT_EQ(l, esperado);
    EXPECT_EQ(chave, k);
    EXPECT_EQ(Valor("SELECT ARQUIVO_TX2 FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 21000"), texto);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 33"), "0");
    Aceito();
}

// The note's emission, departure and contingency times are readings of the
// database's clock, which keeps the machine's zone: the text writes each as
// the instant the clock read, in the issuer state's offset, or in the
// clock's own for a state without one, whatever zone the machine keeps.
TEST_F(NFeTX2, TheNotesTimesNameTheInstantTheClockReadWhateverZoneItKeeps) {
    for (const fiscaltest::ZonaDoEmitente& c : fiscaltest::kZonasDoEmitente) {
        SCOPED_TRACE(std::string(c.tz) + " " + c.fuso);
        fiscaltest::FusoDoProcesso zona(c.tz);
        const std::time_t agora = std::time(nullptr);
        fiscaltest::FusoDoProcesso::FixaRelogio(agora);
        erp.Exec(std::string("UPDATE KORVA_MAT.ESTADO SET FUSO_HORARIO = ") + c.fuso + " WHERE UF = 'SP'");
        TNotaTeste n;
        NotaNova(n);
        // SVC-AN, through the screen's own form change: the contingency
        // starts at this reading of the clock.
        f->setarFormaEmissaoNota(n.id, 6, "Sefaz fora do ar no estado");
        const std::string hora = fiscaltest::FusoDoProcesso::NoFuso(agora, c.minutos);
        EXPECT_EQ(Campos(Montar(n.id), {"DHEMI_B09=", "DHSAIENT_B10=", "DHCONT_B28="}),
                  (std::vector<std::string>{"DHEMI_B09=" + hora, "DHSAIENT_B10=" + hora, "DHCONT_B28=" + hora}));
        // A billed note is dated by its billing day, at midnight: it keeps
        // that day whatever the zones, as its titles and books carry it.
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET DATA_EMISSAO = TRUNC(DATA_EMISSAO), "
                 "DATA_SAIDA_ENTRADA = TRUNC(DATA_SAIDA_ENTRADA) WHERE ID_NOTA_FISCAL = " + std::to_string(n.id));
        const std::string dia = rtl::FormatDateTime("yyyy-mm-dd", rtl::Now()) + "T00:00:00" +
                                hora.substr(hora.size() - 6);
        EXPECT_EQ(Campos(Montar(n.id), {"DHEMI_B09=", "DHSAIENT_B10="}),
                  (std::vector<std::string>{"DHEMI_B09=" + dia, "DHSAIENT_B10=" + dia}));
    }
}

// An inbound NF-e refers to what its note relates: the outbound note's key,
// a producer note typed by hand by its fields (the state of its property,
// the rancher's CPF, the producer's registration) and a typed NFe by its key.
TEST_F(NFeTX2, AnInboundNoteRefersToItsRelatedOutboundNoteAndTypedProducerNotes) {
    TNotaTeste saida;
    saida.id = 21001;
    const std::string chaveSaida = Nota(saida);
    TNotaTeste n;
    Nota(n);
    const std::string nfe = edoc_test::Chave("31", "2405", "00012345678909", "55", 1, 77, 1, 77);
    erp.Script(std::string(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES', SEQUENCIAL_NOTA = 5 "
        "WHERE ID_NOTA_FISCAL = 21000;"
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA) VALUES (5);"
        "INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (21010, 'UBERLANDIA', 'MG');"
        "INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('38400-000', 21010);"
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (21010, 'JOSE PECUARISTA', "
        "'123.456.789-09');"
        "INSERT INTO KORVA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, POSSUI_CNPJ, CPF_CNPJ) VALUES (21010, 21010, 0, "
        "'123.456.789-09');"
        "INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, CEP, INSCRICAO_PRODUTOR, ID_PECUARISTA, "
        "ID_ENTIDADE) VALUES (21010, '38400-000', '001.234.567', 21010, 21010);"
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
        "NOTA_SAIDA_RELACIONADA) VALUES (1, 5, 'S', 21001);"
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
        "NP_MODELO_DOCUMENTO_FISCAL, NP_ESPECIE, NP_NUMERO_NOTA_FISCAL_PRODUTOR, NP_SERIE, NP_ID_PROPRIEDADE_RURAL, "
        "NP_ID_ENTIDADE, NP_DATA_EMISSAO) VALUES (2, 5, 'P', 4, 'NFP', 123, '2', 21010, 21010, "
        "TO_DATE('10/05/2024', 'DD/MM/YYYY'));") +
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
        "NP_MODELO_DOCUMENTO_FISCAL, NP_ESPECIE, NP_CHAVE_ACESSO, NP_NUMERO_NOTA_FISCAL_PRODUTOR, NP_SERIE, "
        "NP_ID_PROPRIEDADE_RURAL, NP_ID_ENTIDADE, NP_DATA_EMISSAO) VALUES (3, 5, 'P', 5, 'NFe', '" + nfe +
        "', 77, '1', 21010, 21010, TO_DATE('10/05/2024', 'DD/MM/YYYY'));"
        // an inbound note related to this one is no reference of the NF-e
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
        "NOTA_ENTRADA_RELACIONADA) VALUES (4, 5, 'E', 6)");
    const std::vector<std::string> refs = Referencias(Montar(n.id));
    const std::vector<std::string> esperado = {
        "INCLUIRPARTE=Nref", "REFNFE_BA02=" + chaveSaida, "SALVARPARTE=Nref",
        "INCLUIRPARTE=Nref", "CUF_BA11=31", "AAMM_BA12=2405", "CPF_BA14=12345678909", "IE_BA15=001234567",
        "MOD_BA16=04", "SERIE_BA17=2", "NNF_BA18=123", "SALVARPARTE=Nref",
        "INCLUIRPARTE=Nref", "REFNFE_BA02=" + nfe, "SALVARPARTE=Nref"};
    EXPECT_EQ(refs, esperado);
    Aceito();
}

// SEQUENCIAL_NOTA is the outbound note's sequential on an outbound NF-e and
// the inbound note's on an inbound one, and both sequences run alike: the
// producer notes typed on inbound note 21001 are the inbound NF-e's
// references, never those of the outbound NF-e whose note is also 21001.
TEST_F(NFeTX2, ProducerNotesTypedOnAnInboundNoteAreNoneOfTheOutboundNFeOfTheSameSequential) {
    TNotaTeste saida;
    saida.id = 21001;
    Nota(saida);
    TNotaTeste entrada;
    Nota(entrada);
    const std::string nfe = edoc_test::Chave("31", "2405", "00012345678909", "55", 1, 77, 1, 77);
    erp.Script(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = 21001 WHERE ID_NOTA_FISCAL = 21001;"
        "UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES', SEQUENCIAL_NOTA = 21001 "
        "WHERE ID_NOTA_FISCAL = 21000;"
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA) VALUES (21001);"
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (21010, 'JOSE PECUARISTA', "
        "'123.456.789-09');"
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
        "NP_MODELO_DOCUMENTO_FISCAL, NP_ESPECIE, NP_NUMERO_NOTA_FISCAL_PRODUTOR, NP_SERIE, NP_ID_ENTIDADE, "
        "NP_DATA_EMISSAO) VALUES (1, 21001, 'P', 4, 'NFP', 123, '2', 21010, TO_DATE('10/05/2024', 'DD/MM/YYYY'));"
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
        "NP_MODELO_DOCUMENTO_FISCAL, NP_ESPECIE, NP_CHAVE_ACESSO, NP_NUMERO_NOTA_FISCAL_PRODUTOR, NP_SERIE, "
        "NP_ID_ENTIDADE, NP_DATA_EMISSAO) VALUES (2, 21001, 'P', 5, 'NFe', '" + nfe +
        "', 77, '1', 21010, TO_DATE('10/05/2024', 'DD/MM/YYYY'))");
    EXPECT_EQ(Referencias(Montar(saida.id)), std::vector<std::string>{}) << texto;
    Aceito();
    const std::vector<std::string> esperado = {
        "INCLUIRPARTE=Nref", "AAMM_BA12=2405", "CPF_BA14=12345678909", "IE_BA15=ISENTO", "MOD_BA16=04",
        "SERIE_BA17=2", "NNF_BA18=123", "SALVARPARTE=Nref",
        "INCLUIRPARTE=Nref", "REFNFE_BA02=" + nfe, "SALVARPARTE=Nref"};
    EXPECT_EQ(Referencias(Montar(entrada.id)), esperado);
}

// A complementary or adjustment inbound NF-e refers to the earlier inbound
// note of the same partner it complements: a supplier's note (no customer
// code) as well as a customer's, by its key or else by its fields with the
// partner's document, state and registration. Another partner's note of the
// same number and series is not it.
TEST_F(NFeTX2, AComplementaryInboundNFeRefersToTheSamePartnersEarlierNote) {
    const std::string chaveOrigem = edoc_test::Chave("35", "2602", "12345678000195", "55", 1, 800, 1, 800);
    const std::string chaveOutro = edoc_test::Chave("31", "2602", "98765432000198", "55", 1, 800, 1, 801);
    struct Parceiro {
        const char* coluna;
        const char* codigo;
    };
    const Parceiro fornecedor{"CODIGO_FORNECEDOR", "21020"}, pessoa{"CODIGO_FORNECEDOR", "21021"},
        cliente{"CODIGO_CLIENTE", "21002"};
    struct Caso {
        const char* nome;
        int finalidade;
        Parceiro parceiro;  // of the NF-e's note and of the note it complements
        Parceiro outro;     // of another note 800 series 1, with a key
        bool comChave;
        std::vector<std::string> refs;
    };
    const std::vector<Caso> casos = {
        {"a supplier's NF-e: its key", 2, fornecedor, cliente, true, {"REFNFE_BA02=" + chaveOrigem}},
        {"a supplier's paper note, complementary: the paper fields with its entity's CNPJ and state", 2, fornecedor,
         cliente, false,
         {"CUF_BA04=35", "AAMM_BA05=2602", "CNPJ_BA06=12345678000195", "MOD_BA07=01", "SERIE_BA08=1", "NNF_BA09=800"}},
        {"a supplier's paper note, adjustment: the producer fields with its entity's CNPJ and registration", 3,
         fornecedor, cliente, false,
         {"CUF_BA11=35", "AAMM_BA12=2602", "CNPJ_BA13=12345678000195", "IE_BA15=110042490114", "MOD_BA16=04",
          "SERIE_BA17=1", "NNF_BA18=800"}},
        {"a person supplier without registration, adjustment: its CPF and ISENTO", 3, pessoa, fornecedor, false,
         {"CUF_BA11=31", "AAMM_BA12=2602", "CPF_BA14=12345678909", "IE_BA15=ISENTO", "MOD_BA16=04", "SERIE_BA17=1",
          "NNF_BA18=800"}},
        {"a customer's paper note, adjustment: the customer's document, state and registration", 3, cliente,
         fornecedor, false,
         {"CUF_BA11=31", "AAMM_BA12=2602", "CNPJ_BA13=98765432000198", "IE_BA15=0623079040081", "MOD_BA16=04",
          "SERIE_BA17=1", "NNF_BA18=800"}},
    };
    auto entrada = [&](int seq, int numero, const Parceiro& p, const std::string& colunas, const std::string& valores) {
        erp.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, " +
                 std::string(p.coluna) + ", " + colunas + ") VALUES (" + std::to_string(seq) + ", 1, " +
                 std::to_string(numero) + ", '1', " + p.codigo + ", " + valores + ")");
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NotaNova();
        erp.Script(
            "DELETE FROM KORVA_MAT.NOTA_ENTRADA;"
            "DELETE FROM KORVA_MAT.FORNECEDOR;"
            "DELETE FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE IN (21020, 21021);"
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, INSCRICAO_ESTADUAL, UF) VALUES (21020, "
            "'FRIGOBOI INSUMOS', '12.345.678/0001-95', '110.042.490.114', 'SP');"
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (21021, 'JOAO PRODUTOR', "
            "'123.456.789-09', 'MG');"
            "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO) VALUES (21020, "
            "21020, 'FRIGOBOI INSUMOS LTDA', 'A');"
            "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO) VALUES (21021, "
            "21021, 'JOAO PRODUTOR', 'A');"
            "UPDATE KORVA_FIN.CLIENTE SET CGC = '98.765.432/0001-98', INSCRICAO_ESTADUAL = '0623079040081' "
            "WHERE CODIGO_CLIENTE = 21002");
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES', SEQUENCIAL_NOTA = 5, "
                 "FINALIDADE_EMISSAO = " + std::to_string(c.finalidade));
        entrada(4, 800, c.parceiro, "MODELO, DATA_EMISSAO, CHAVE_ACESSO_NFE",
                c.comChave ? "'55', TO_DATE('10/02/2026', 'DD/MM/YYYY'), '" + chaveOrigem + "'"
                           : "'01', TO_DATE('10/02/2026', 'DD/MM/YYYY'), NULL");
        entrada(3, 800, c.outro, "MODELO, DATA_EMISSAO, CHAVE_ACESSO_NFE",
                "'55', TO_DATE('12/02/2026', 'DD/MM/YYYY'), '" + chaveOutro + "'");
        entrada(5, 900, c.parceiro, "NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, DATA_EMISSAO",
                "800, '1', TO_DATE('20/02/2026', 'DD/MM/YYYY')");
        std::vector<std::string> esperado = {"INCLUIRPARTE=Nref"};
        esperado.insert(esperado.end(), c.refs.begin(), c.refs.end());
        esperado.push_back("SALVARPARTE=Nref");
        EXPECT_EQ(Referencias(Montar(TNotaTeste().id)), esperado) << texto;
        Aceito();
    }
}

// The manager-server screen writes the same text from the same rows, but a
// key reached twice twice, a single instalment due on the issue day and no
// "RCDC" observation; its printer line waits for a printer chosen in its box.
TEST_F(NFeTX2, TheManagerServerScreenWritesTheSameTextWithItsOwnRules) {
    TNotaTeste n;
    n.referencia = true;
    Nota(n);
    erp.Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE PARCELA = 2");
    erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TRUNC(SYSDATE)");
    erp.Exec("INSERT INTO KORVA_VEN.PARAMETRO_EXPORTACAO (CODIGO_EMPRESA, INCLUIR_RCDC) VALUES (1, 1)");
    TF_eDoc* manager = TelaDoManager();
    auto monta = [&](TF_eDoc_Base& tela) {
        TNFe nfe;
        nfe.id_nota = n.id;
        tela.montarTX2NFe(nfe);
        return Linhas(*nfe.NFe);
    };
    const std::vector<std::string> nativo = monta(*f);
    const std::vector<std::string> doManager = monta(*manager);
    auto conta = [](const std::vector<std::string>& l, const std::string& linha) {
        return std::count(l.begin(), l.end(), linha);
    };
    EXPECT_EQ(conta(nativo, "INCLUIRPARTE=Nref"), 1);
    EXPECT_EQ(conta(doManager, "INCLUIRPARTE=Nref"), 2);
    EXPECT_FALSE(Tem(nativo, "NDUP_Y08="));
    EXPECT_EQ(conta(doManager, "NDUP_Y08=001"), 1);
    EXPECT_EQ(conta(nativo, "XCAMPO_Z05=RCDC"), 1);
    EXPECT_FALSE(Tem(doManager, "XCAMPO_Z05="));
    // Everything else line for line.
    auto semDiferencas = [](std::vector<std::string> l) {
        std::vector<std::string> r;
        bool duplicata = false, referencia = false;
        for (const std::string& s : l) {
            if (s.rfind("XCAMPO_Z05=", 0) == 0 || s.rfind("XTEXTO_Z06=", 0) == 0) continue;
            if (s == "INCLUIRPARTE=Nref") referencia = true;
            if (referencia) {
                if (s == "SALVARPARTE=Nref") referencia = false;
                continue;
            }
            if (s == "INCLUIRCOBRANCA" || duplicata) {
                duplicata = s != "SALVARCOBRANCA";
                continue;
            }
            r.push_back(s);
        }
        return r;
    };
    EXPECT_EQ(semDiferencas(doManager), semDiferencas(nativo));
    manager->Free();
}

// The manager-server screen's batch of one stored NF-e, as its send will
// post it, is taken by the document-manager server.
namespace {

// The manager-server screen on the stored invoice, its client configured.
TF_eDoc* ManagerNaNota(int id) {
    TF_eDoc* manager = nullptr;
    vcl::CreateForm<TF_eDoc>(nullptr, manager);
    manager->lblAmbiente->SetCaption("Homologação");
    manager->Q_NFe->ParamByName("id_nota_fiscal").SetAsFloat(id);
    manager->Q_NFe->Open();
    manager->configurarManagerEdoc(rtl::Variant::Null());
    return manager;
}

}  // namespace

TEST_F(NFeTX2, TheManagerServerScreensBatchIsTakenByTheServer) {
    fiscaltest::ServidorManager servidor;
    NoServidorManager(servidor);
    TNotaTeste n;
    Nota(n);
    TF_eDoc* manager = ManagerNaNota(n.id);
    rtl::TStringList lote;
    const double numero = manager->gerarNumeroLoteNFe(lote);
    lote.Add("Formato=tx2");
    TNFe nfe;
    nfe.id_nota = n.id;
    manager->montarTX2NFe(nfe);
    for (int i = 0; i < nfe.NFe->Count(); ++i) lote.Add((*nfe.NFe)[i]);
    rtl::TStringList campos;
    campos.Add("arquivo=" + U_KORVA::CodificaURL(lote.Text()));
    const std::string resposta = manager->Post("/ManagerAPIWeb/nfe/envia", campos);
    EXPECT_NO_THROW(manager->validaException(resposta)) << resposta;
    const std::string consulta = manager->Get("/ManagerAPIWeb/nfe/consulta?Campos=chave&Visao=TspdNFe&Filtro=lote=" +
                                              rtl::FloatToStr(numero));
    EXPECT_NE(consulta.find(nfe.chave_acesso), std::string::npos) << consulta;
    manager->Free();
    servidor.TearDown();
}

TEST_F(NFeTX2, TheManagerScreensBatchSendAuthorisesTheSelectedInvoice) {
    fiscaltest::ServidorManager servidor;
    NoServidorManager(servidor);
    TNotaTeste n;
    Nota(n);
    TF_eDoc* manager = ManagerNaNota(n.id);
    // As the entry does: its first request names the server.
    manager->VerificaVencimentoCertificado("nfe");
    U_KORVA::LimpaClausulaIn(1);
    U_KORVA::InsereClausulaIn(1, double(n.id));
    manager->Q_NFeSelecionada->Close();
    manager->Q_NFeSelecionada->Open();
    manager->enviarNFeFacade(*manager->Q_NFeSelecionada);
    EXPECT_EQ(Nfe(n.id, "SITUACAO"), "A") << manager->RichProgresso->Lines.Text();
    EXPECT_FALSE(Nfe(n.id, "NUMERO_PROTOCOLO").empty());
    EXPECT_NE(Nfe(n.id, "ARQUIVO_NFE").find("</nfeProc>"), std::string::npos);
    const std::string log = manager->RichProgresso->Lines.Text();
    EXPECT_NE(log.find("NFe " + std::to_string(n.id) + " adicionado ao lote."), std::string::npos) << log;
    // Sent once: a second send is refused by the selection check.
    manager->enviarNFeFacade(*manager->Q_NFeSelecionada);
    EXPECT_TRUE(erp.Ui().Shown("Atenção! Somente é permitido enviar NFe em Digitação!"));
    U_KORVA::LimpaClausulaIn(1);
    manager->Free();
    servidor.TearDown();
}

// In EPEC the batch send's pending answer discards the document and sends it
// once more past the mode; the authorised answer is stored even when the
// invoice's own texts say "exception".
TEST_F(NFeTX2, TheManagerScreensEpecAnswerIsSentAgainAndItsAuthorisationStored) {
    fiscaltest::ServidorManager servidor;
    NoServidorManager(servidor);
    TNotaTeste n;
    Nota(n);
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET INFORMACOES_COMPLEMENTARES = 'Entrega sem Exception de horario' "
             "WHERE ID_NOTA_FISCAL = " + std::to_string(n.id));
    TF_eDoc* manager = ManagerNaNota(n.id);
    manager->VerificaVencimentoCertificado("nfe");
    servidor.peer->SetModo("nfe", "EPEC");
    manager->carregarMotivosContingencia("Falha de comunicação com a SEFAZ");
    for (const char* m : {"Normal", "FS-DA", "SVC-AN", "EPEC"}) manager->comboModo->Items.Add(m);
    manager->comboModo->SetItemIndex(3);
    manager->ComboBoxMotivoContingencia->SetItemIndex(0);
    U_KORVA::LimpaClausulaIn(1);
    U_KORVA::InsereClausulaIn(1, double(n.id));
    manager->Q_NFeSelecionada->Close();
    manager->Q_NFeSelecionada->Open();
    manager->enviarNFeFacade(*manager->Q_NFeSelecionada);
    const std::string log = manager->RichProgresso->Lines.Text();
    EXPECT_NE(log.find("Envio NFe..."), std::string::npos) << log;
    EXPECT_EQ(Nfe(n.id, "SITUACAO"), "A") << log;
    EXPECT_FALSE(Nfe(n.id, "NUMERO_PROTOCOLO").empty());
    const std::string xml = Nfe(n.id, "ARQUIVO_NFE");
    EXPECT_NE(xml.find("</nfeProc>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<tpEmis>4</tpEmis>"), std::string::npos);
    EXPECT_NE(xml.find("Exception"), std::string::npos);
    U_KORVA::LimpaClausulaIn(1);
    manager->Free();
    servidor.TearDown();
}

// An NF-e registered in EPEC whose resolve discarded its copy at the server
// before a re-send that failed: the server no longer knows its key (its
// consult finds nothing, or its resolve finds no handle), so the next
// resolve transmits it again, once, under that very key.
TEST_F(NFeTX2, TheManagerResolveSendsAgainAnEpecInvoiceTheServerNoLongerHolds) {
    fiscaltest::ServidorManager servidor;
    NoServidorManager(servidor);
    TNotaTeste n;
    Nota(n);
    TF_eDoc* manager = ManagerNaNota(n.id);
    manager->setarFormaEmissaoNota(n.id, 4, "Sefaz fora do ar no estado");
    const std::string chave = Nfe(n.id, "CHAVE_ACESSO");
    ASSERT_EQ(chave.substr(34, 1), "4");
    const std::string pendente = "1|" + chave + "|124|EPEC RECEBIDO|RECEBIDA||||||1|";
    for (const bool consultaAcha : {false, true}) {
        SCOPED_TRACE(consultaAcha ? "no handle for the resolve" : "nothing found by the consult");
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = " + std::to_string(n.id));
        bool guardada = true;
        std::vector<std::string> envios;
        fake::FakeHttpServer falso([&](const fake::Request& q) {
            const auto em = [&](const char* op) { return q.target.find(std::string("/nfe/") + op) != std::string::npos; };
            if (em("descarta")) {
                guardada = false;
                return fake::Response{200, "text/plain", "OK|Documento descartado"};
            }
            if (em("envia")) {
                envios.push_back(q.body);
                if (envios.size() == 1)
                    return fake::Response{200, "text/plain", "EXCEPTION|EspdManNFeException|Falha ao receber o lote"};
                guardada = true;
                return fake::Response{200, "text/plain", "OK|Lote recebido"};
            }
            if (em("consulta"))
                return fake::Response{200, "text/plain",
                                      guardada || consultaAcha ? pendente : "Nenhum registro foi encontrado"};
            if (em("resolve"))
                return guardada ? fake::Response{200, "text/plain", "OK|Resolvido"}
                                : fake::Response{200, "text/plain", "EXCEPTION|EspdManNFeHandleNotFoundException|O "
                                                                    "documento NF-e não foi encontrado no Manager eDoc"};
            return fake::Response{404, "text/plain", "?"};
        });
        manager->ServerURL = falso.Url("");
        U_KORVA::TRetornoManager r;
        // Still pending in EPEC at the server: discarded there and sent again, which is refused.
        manager->resolverNFe(n.id, chave, r);
        ASSERT_EQ(envios.size(), 1u) << manager->RichProgresso->Lines.Text();
        ASSERT_FALSE(guardada);
        EXPECT_EQ(Nfe(n.id, "SITUACAO") + Nfe(n.id, "FORMA_EMISSAO"), "P4");
        manager->RichProgresso->Lines.Clear();
        manager->resolverNFe(n.id, chave, r);
        ASSERT_EQ(envios.size(), 2u) << manager->RichProgresso->Lines.Text();
        EXPECT_NE(envios[1].find("NFe" + chave), std::string::npos);
        EXPECT_EQ(Nfe(n.id, "SITUACAO") + Nfe(n.id, "FORMA_EMISSAO"), "P4") << manager->RichProgresso->Lines.Text();
        EXPECT_EQ(Nfe(n.id, "CHAVE_ACESSO"), chave);
    }
    manager->Free();
    servidor.TearDown();
}

TEST_F(NFeTX2, TheFieldRulesOfItemsAndHeader) {
    struct Caso {
        const char* nome;
        std::function<void(fiscaltest::NFeNativoTest&)> prepara;
        std::function<void(const std::vector<std::string>&)> confere;
        bool valido = true;
    };
    auto exec = [this](const std::string& sql) { erp.Exec(sql); };
    // Items 1 and 2 each set as given.
    auto itens = [&](const std::string& um, const std::string& dois) {
        exec("UPDATE KORVA_NFE.ITEM_NOTA SET " + um + " WHERE ID_ITEM_NOTA = 210001");
        exec("UPDATE KORVA_NFE.ITEM_NOTA SET " + dois + " WHERE ID_ITEM_NOTA = 210002");
    };
    // Item 1 or 2 on a Simples Nacional code with ST of 50.00, 20.00 of it FCP-ST.
    auto comSt = [&](const char* codigo, int item, const std::string& mais) {
        exec(std::string("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '") + codigo +
             "', MODALIDADE_BC_ST = 4, MVA_ST = 40, BASE_ICMS_ST = 1000, ALIQUOTA_ICMS_ST = 5, VALOR_ICMS_ST = 50, "
             "BASE_FCP_ST = 1000, ALIQUOTA_FCP_ST = 2, VALOR_FCP_ST = 20, " + mais +
             " WHERE ID_ITEM_NOTA = " + std::to_string(210000 + item));
    };
    const std::vector<const char*> camposSt = {"MODBCST_N18=4", "PMVAST_N19=40.0000", "VBCST_N21=1000.00",
                                               "PICMSST_N22=3.0000", "VICMSST_N23=30.00", "VBCFCPST_N23A=1000.00",
                                               "PFCPST_N23B=2.0000", "VFCPST_N23D=20.00"};
    // Items 1 and 2 write their codes and every ST field, FCP-ST included.
    auto confereSt = [&](const std::vector<std::string>& l, const char* codigo1, const char* codigo2) {
        for (int n : {1, 2}) {
            const auto i = Item(l, n);
            EXPECT_TRUE(Tem(i, std::string("CSOSN_N12A=") + (n == 1 ? codigo1 : codigo2))) << n;
            for (const char* campo : camposSt) EXPECT_TRUE(Tem(i, campo)) << n << " " << campo;
        }
    };
    const std::vector<Caso> casos = {
        {"no instalment of positive value: no cobrança at all",
         [&](auto&) { exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 0"); },
         [&](const auto& l) { EXPECT_FALSE(Tem(l, "INCLUIRCOBRANCA")); }},
        {"one instalment due after the issue: the invoice and it",
         [&](auto&) { exec("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE PARCELA = 2"); },
         [&](const auto& l) { EXPECT_EQ(std::count(l.begin(), l.end(), "INCLUIRCOBRANCA"), 2); }},
        {"presumed credit with the company's switch off: no I05G",
         [&](auto&) {
             Vigente("2019.001", "1.62");
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET CODIGO_CRED_PRESUMIDO = 'SP000001', ALIQUOTA_CRED_PRESUMIDO = 2, "
                  "VALOR_CRED_PRESUMIDO = 20 WHERE ID_ITEM_NOTA = 210001");
         },
         [&](const auto& l) { EXPECT_FALSE(Tem(l, "INCLUIRPARTE=I05G")); }},
        {"presumed credit with the switch on: the group in the item",
         [&](auto&) {
             Vigente("2019.001", "1.62");
             exec("INSERT INTO KORVA_FIS.PARAMETRO_LIVROS (CODIGO_EMPRESA, ENVIA_GRUPO_CRED_PRESUMIDO_XML) VALUES (1, 1)");
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET CODIGO_CRED_PRESUMIDO = 'SP000001', ALIQUOTA_CRED_PRESUMIDO = 2, "
                  "VALOR_CRED_PRESUMIDO = 20 WHERE ID_ITEM_NOTA = 210001");
         },
         [&](const auto& l) {
             const std::vector<std::string> i = Item(l, 1);
             auto p = std::find(i.begin(), i.end(), "INCLUIRPARTE=I05G");
             ASSERT_NE(p, i.end());
             EXPECT_EQ(std::vector<std::string>(p, p + 5),
                       (std::vector<std::string>{"INCLUIRPARTE=I05G", "CCREDPRESUMIDO_I05H=SP000001",
                                                 "PCREDPRESUMIDO_I05I=2.0000", "VCREDPRESUMIDO_I05J=20.00",
                                                 "SALVARPARTE=I05G"}));
             EXPECT_FALSE(Tem(Item(l, 2), "INCLUIRPARTE=I05G"));
         }},
        {"Simples Nacional code 102: origin 0, no CST, the CSOSN",
         [&](auto&) {
             exec("UPDATE KORVA_FIS.EMPRESA SET REGIME_TRIBUTARIO = 1");
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '102', MODALIDADE_BC = NULL WHERE ID_ITEM_NOTA = 210001");
         },
         [&](const auto& l) {
             const auto i = Item(l, 1);
             EXPECT_TRUE(Tem(i, "ORIG_N11=0"));
             EXPECT_FALSE(Tem(i, "CST_N12="));
             EXPECT_TRUE(Tem(i, "CSOSN_N12A=102"));
             EXPECT_FALSE(Tem(i, "VBC_N15="));
             EXPECT_TRUE(Tem(l, "CRT_C21=1"));
             EXPECT_TRUE(Tem(l, "VBC_W03=0"));
         }},
        {"CST 51 without base: no base, rate or value",
         [&](auto&) {
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '051', BASE_ICMS = 0, ALIQUOTA_FCP = 0, VALOR_FCP = 0 "
                  "WHERE ID_ITEM_NOTA = 210001");
         },
         [&](const auto& l) {
             const auto i = Item(l, 1);
             EXPECT_FALSE(Tem(i, "VBC_N15="));
             EXPECT_FALSE(Tem(i, "PICMS_N16="));
             EXPECT_FALSE(Tem(i, "VICMS_N17="));
         }},
        {"deferral (CST 51) on every item and no note base: the header's ICMS totals are 0",
         [&](auto&) {
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '051'");
             exec("UPDATE KORVA_NFE.NOTA_FISCAL SET VALOR_BASE_ICMS = NULL");
         },
         [&](const auto& l) { EXPECT_EQ(TotaisIcms(l), (std::vector<std::string>{"VBC_W03=0", "VICMS_W04=0"})); }},
        {"deferral with the note's base: the header's ICMS totals stay",
         [&](auto&) { exec("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '051'"); },
         [&](const auto& l) {
             EXPECT_EQ(TotaisIcms(l), (std::vector<std::string>{"VBC_W03=1000.00", "VICMS_W04=160.00"}));
         }},
        {"no note base without deferral: the header's ICMS value stays",
         [&](auto&) { exec("UPDATE KORVA_NFE.NOTA_FISCAL SET VALOR_BASE_ICMS = NULL"); },
         [&](const auto& l) { EXPECT_EQ(TotaisIcms(l), (std::vector<std::string>{"VBC_W03=0", "VICMS_W04=160.00"})); }},
        {"code 051 with deferral: the operation's ICMS, the percentage and the deferred ICMS",
         [&](auto&) {
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '051', ALIQUOTA_ICMS = 12, VALOR_ICMS = 0, "
                  "ALIQUOTA_FCP = NULL, VALOR_FCP = NULL, BASE_FCP = NULL, VALOR_ICMS_OPERACAO = 120, "
                  "PERCENTUAL_DIFERIMENTO = 100, VALOR_ICMS_DIFERIDO = 120 WHERE ID_ITEM_NOTA = 210001");
         },
         [&](const auto& l) {
             const auto i = Item(l, 1);
             EXPECT_TRUE(Tem(i, "VBC_N15=1000.00"));
             EXPECT_TRUE(Tem(i, "VICMSOP_N16A=120.00"));
             EXPECT_TRUE(Tem(i, "PDIF_N16B=100.0000"));
             EXPECT_TRUE(Tem(i, "VICMSDIF_N16C=120.00"));
         }},
        {"a final consumer without registration in another state: no FCP, the interstate group",
         [&](auto&) {
             exec("UPDATE KORVA_NFE.NOTA_FISCAL SET DEST_INDICADOR_IE = 9, INSCRICAO_ESTADUAL_DEST = NULL, "
                  "VALOR_ICMS_UF_DEST = 36, VALOR_ICMS_UF_REMET = 0, VALOR_FCP_UF_DEST = 0");
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET BASE_UF_DEST = 1000, PERC_FCP_UF_DEST = 0, ALIQ_INTERNA_UF_DEST = 18, "
                  "ALIQ_INTERESTADUAL = 12, PERC_PARTILHA = 100, VALOR_FCP_UF_DEST = 0, VALOR_ICMS_UF_DEST = 36, "
                  "VALOR_ICMS_UF_REMET = 0 WHERE ID_ITEM_NOTA = 210001");
         },
         [&](const auto& l) {
             const auto i = Item(l, 1);
             EXPECT_FALSE(Tem(i, "PFCP_N17B="));
             EXPECT_FALSE(Tem(i, "VFCP_N17C="));
             EXPECT_TRUE(Tem(i, "VBCUFDEST_NA03=1000.00"));
             EXPECT_TRUE(Tem(i, "PICMSUFDEST_NA07=18.0000"));
             EXPECT_TRUE(Tem(i, "VICMSUFDEST_NA15=36.00"));
             EXPECT_FALSE(Tem(i, "VBCFCPUFDEST_NA04="));
             EXPECT_TRUE(Tem(l, "INDFINAL_B25A=1"));
             EXPECT_TRUE(Tem(l, "IE_E17="));
             EXPECT_TRUE(Tem(l, "VICMSUFDEST_W04E=36.00"));
             EXPECT_TRUE(Tem(l, "VFCP_W04H=0"));
         }},
        {"a registered final consumer without an indicator in another state: a contributor throughout",
         [&](auto&) {
             exec("UPDATE KORVA_NFE.NOTA_FISCAL SET DEST_INDICADOR_IE = NULL, INSCRICAO_ESTADUAL_DEST = '110042490114', "
                  "VALOR_ICMS_UF_DEST = 36, VALOR_ICMS_UF_REMET = 0, VALOR_FCP_UF_DEST = 0");
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET BASE_UF_DEST = 1000, PERC_FCP_UF_DEST = 0, ALIQ_INTERNA_UF_DEST = 18, "
                  "ALIQ_INTERESTADUAL = 12, PERC_PARTILHA = 100, VALOR_FCP_UF_DEST = 0, VALOR_ICMS_UF_DEST = 36, "
                  "VALOR_ICMS_UF_REMET = 0 WHERE ID_ITEM_NOTA = 210001");
         },
         [&](const auto& l) {
             EXPECT_TRUE(Tem(l, "INDIEDEST_E16A=1"));
             const auto i = Item(l, 1);
             EXPECT_TRUE(Tem(i, "PFCP_N17B=2.0000"));
             EXPECT_FALSE(Tem(i, "VICMSUFDEST_NA15="));
             EXPECT_FALSE(Tem(l, "VICMSUFDEST_W04E="));
         }},
        {"the intermediary flag by the note in force for the label's environment",
         [&](auto&) { Vigente("2020.006", "1.10", "P"); },
         [&](const auto& l) { EXPECT_FALSE(Tem(l, "INDINTERMED_B25C=")); }},
        {"an empty environment label counts as production",
         [&](auto&) {
             Vigente("2020.006", "1.10", "P");
             Vigente("2020.006", "1", "P");  // the payment groups keep the flag from it
             f->lblAmbiente->SetCaption("");
         },
         [&](const auto& l) { EXPECT_TRUE(Tem(l, "INDINTERMED_B25C=0")); }},
        {"CST 51 with a relief value: no relief fields, which its group has no place for",
         [&](auto&) {
             Vigente("2023.004", "1.11");
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '051', VALOR_ICMS_DESONERADO = 10, "
                  "MOTIVO_DESONERACAO = 9 WHERE ID_ITEM_NOTA = 210001");
         },
         [&](const auto& l) {
             const auto i = Item(l, 1);
             EXPECT_TRUE(Tem(i, "VBC_N15=1000.00"));
             EXPECT_FALSE(Tem(i, "VICMSDESON_N28A="));
             EXPECT_FALSE(Tem(i, "MOTDESICMS_N28="));
             EXPECT_FALSE(Tem(i, "INDDEDUZDESON_N28B="));
         }},
        {"CST 20 with a relief value and no benefit code: the relief with its reason",
         [&](auto&) {
             Vigente("2023.004", "1.11");
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '020', REDUCAO_BC = 10, VALOR_ICMS_DESONERADO = 50, "
                  "MOTIVO_DESONERACAO = 9 WHERE ID_ITEM_NOTA = 210001");
         },
         [&](const auto& l) {
             const auto i = Item(l, 1);
             EXPECT_TRUE(Tem(i, "VICMSDESON_N28A=50.00"));
             EXPECT_TRUE(Tem(i, "MOTDESICMS_N28=9"));
             EXPECT_TRUE(Tem(i, "INDDEDUZDESON_N28B=0"));
         }},
        {"CST 40 with a stored relief of 0 and no reason: no relief fields",
         [&](auto&) {
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '040', VALOR_ICMS_DESONERADO = 0 "
                  "WHERE ID_ITEM_NOTA = 210001");
         },
         [&](const auto& l) {
             const auto i = Item(l, 1);
             EXPECT_FALSE(Tem(i, "VICMSDESON_N28A="));
             EXPECT_FALSE(Tem(i, "MOTDESICMS_N28="));
         }},
        {"Simples Nacional codes 201 and 202 with ST: the ST and FCP-ST fields",
         [&](auto&) {
             exec("UPDATE KORVA_FIS.EMPRESA SET REGIME_TRIBUTARIO = 1");
             comSt("201", 1, "MODALIDADE_BC = NULL, ALIQUOTA_CREDITO_SN = 1.5, VALOR_CREDITO_SN = 15");
             comSt("202", 2, "MODALIDADE_BC = NULL");
         },
         [&](const auto& l) {
             confereSt(l, "201", "202");
             EXPECT_TRUE(Tem(Item(l, 1), "VCREDICMSSN_N30=15.00"));
         }},
        {"Simples Nacional codes 203 and 900 with ST: the FCP-ST beside the ST written net of it",
         [&](auto&) {
             exec("UPDATE KORVA_FIS.EMPRESA SET REGIME_TRIBUTARIO = 1");
             comSt("203", 1, "MODALIDADE_BC = NULL");
             comSt("900", 2, "ALIQUOTA_CREDITO_SN = 0, VALOR_CREDITO_SN = 0");
         },
         [&](const auto& l) {
             confereSt(l, "203", "900");
             // Code 900 may leave out its credit, and does when there is none.
             EXPECT_FALSE(Tem(Item(l, 2), "PCREDSN_N29="));
             EXPECT_FALSE(Tem(Item(l, 2), "VCREDICMSSN_N30="));
         }},
        {"Simples Nacional codes 101 and 201 with no credit: the rate and value as 0",
         [&](auto&) {
             exec("UPDATE KORVA_FIS.EMPRESA SET REGIME_TRIBUTARIO = 1");
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '101', MODALIDADE_BC = NULL, "
                  "ALIQUOTA_CREDITO_SN = 0, VALOR_CREDITO_SN = 0 WHERE ID_ITEM_NOTA = 210001");
             comSt("201", 2, "MODALIDADE_BC = NULL, ALIQUOTA_CREDITO_SN = 0, VALOR_CREDITO_SN = 0");
         },
         [&](const auto& l) {
             for (int n : {1, 2}) {
                 EXPECT_TRUE(Tem(Item(l, n), "PCREDSN_N29=0.0000")) << n;
                 EXPECT_TRUE(Tem(Item(l, n), "VCREDICMSSN_N30=0.00")) << n;
             }
         }},
        {"Simples Nacional code 900 with a credit rate whose value rounds to 0: the rate and its value together",
         [&](auto&) {
             exec("UPDATE KORVA_FIS.EMPRESA SET REGIME_TRIBUTARIO = 1");
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '900', ALIQUOTA_CREDITO_SN = 1.5, "
                  "VALOR_CREDITO_SN = 0 WHERE ID_ITEM_NOTA = 210001");
         },
         [&](const auto& l) {
             EXPECT_TRUE(Tem(Item(l, 1), "PCREDSN_N29=1.5000"));
             EXPECT_TRUE(Tem(Item(l, 1), "VCREDICMSSN_N30=0.00"));
         }},
        {"CST 60 without a consumer ST rate: the rate as 0.00 beside the retained ST",
         [&](auto&) {
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET ALIQUOTA_ST_CONSUMIDOR = NULL WHERE ID_ITEM_NOTA = 210002");
         },
         [&](const auto& l) {
             const auto i = Item(l, 2);
             EXPECT_TRUE(Tem(i, "VBCSTRET_N26=0.00"));
             EXPECT_TRUE(Tem(i, "PST_N26A=0.00"));
             EXPECT_TRUE(Tem(i, "VICMSSTRET_N27=0.00"));
         }},
        {"no IPI situation nor framing code: no IPI group; a situation without a code frames it as 999",
         [&](auto&) {
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET ENQUADRAMENTO_IPI = NULL, CST_IPI = NULL WHERE ID_ITEM_NOTA = 210001");
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET ENQUADRAMENTO_IPI = NULL WHERE ID_ITEM_NOTA = 210002");
         },
         [&](const auto& l) {
             EXPECT_FALSE(Tem(Item(l, 1), "CENQ_O06="));
             EXPECT_FALSE(Tem(Item(l, 1), "CST_O09="));
             EXPECT_TRUE(Tem(Item(l, 2), "CENQ_O06=999"));
         }},
        {"insurance, discount and other charges of 0: left out",
         [&](auto&) {
             itens("VALOR_SEGURO = 0, VALOR_DESCONTO = 0, VALOR_OUTRAS_DESPESAS = 0",
                   "VALOR_SEGURO = 1.5, VALOR_DESCONTO = 2.5, VALOR_OUTRAS_DESPESAS = 3.5");
         },
         [&](const auto& l) {
             for (const char* campo : {"VSEG_I16=", "VDESC_I17=", "VOUTRO_I17A="}) EXPECT_FALSE(Tem(Item(l, 1), campo));
             for (const char* campo : {"VSEG_I16=1.50", "VDESC_I17=2.50", "VOUTRO_I17A=3.50"})
                 EXPECT_TRUE(Tem(Item(l, 2), campo)) << campo;
         }},
        {"a returned share of goods without IPI: the percentage with a returned IPI of 0.00; none without a share",
         [&](auto&) {
             // 2 of 5 units of a product whose IPI is not taxed
             itens("PERCENTUAL_DEVOLUCAO = 40, VALOR_IPI_DEVOLVIDO = 0", "PERCENTUAL_DEVOLUCAO = 0, VALOR_IPI_DEVOLVIDO = 5");
         },
         [&](const auto& l) {
             EXPECT_TRUE(Tem(Item(l, 1), "PDEVOL_UA02=40.00"));
             EXPECT_TRUE(Tem(Item(l, 1), "VIPIDEVOL_UA04=0.00"));
             EXPECT_FALSE(Tem(Item(l, 2), "PDEVOL_UA02="));
             EXPECT_FALSE(Tem(Item(l, 2), "VIPIDEVOL_UA04="));
         }},
        {"PIS and COFINS CST 05 with a stored base: only the CST, as a non-taxed group",
         [&](auto&) { exec("UPDATE KORVA_NFE.ITEM_NOTA SET CST_PIS = '05', CST_COFINS = '05' WHERE ID_ITEM_NOTA = 210001"); },
         [&](const auto& l) {
             const auto i = Item(l, 1);
             EXPECT_TRUE(Tem(i, "CST_Q06=05"));
             EXPECT_TRUE(Tem(i, "CST_S06=05"));
             for (const char* campo : {"VBC_Q07=", "PPIS_Q08=", "VPIS_Q09=", "VBC_S07=", "PCOFINS_S08=", "VCOFINS_S11="})
                 EXPECT_FALSE(Tem(i, campo)) << campo;
         }},
        {"layout 3.10: the branch of the company's version",
         [&](auto&) {
             exec("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_XML = '3.10'");
             exec("UPDATE KORVA_NFE.ITEM_NOTA SET EAN = '7891234567895'");
         },
         [&](const auto& l) {
             EXPECT_TRUE(Tem(l, "VERSAO_A02=3.10"));
             EXPECT_TRUE(Tem(l, "INDPAG_B05=0"));
             EXPECT_FALSE(Tem(l, "VFCPST_W06A="));
             const auto i = Item(l, 1);
             EXPECT_TRUE(Tem(i, "CEAN_I03=7891234567895"));
             EXPECT_TRUE(Tem(i, "PICMS_N16=18.0000"));
             EXPECT_FALSE(Tem(i, "PFCP_N17B="));
         },
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NotaNova();
        c.prepara(*this);
        const auto l = Montar(TNotaTeste().id);
        c.confere(l);
        if (c.valido) Aceito();
    }
}

// The company's regime goes out as the CRT it is stored as (regime normal
// when none is stored), and a micro-entrepreneur (4) writes the Simples
// Nacional groups as regime 1 does: a CSOSN without a CST, and no ICMS
// totals beside them.
TEST_F(NFeTX2, TheCrtIsTheStoredRegimeAndAMicroEntrepreneurWritesTheSimplesNacionalGroups) {
    struct Caso {
        const char* regime;
        const char* situacao;  // of item 1
        const char* crt;
        bool simples;
    };
    const std::vector<Caso> casos = {
        {"1", "102", "1", true}, {"2", "000", "2", false}, {"3", "000", "3", false},
        {"4", "102", "4", true}, {"NULL", "000", "3", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("regime ") + c.regime);
        NotaNova();
        erp.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET REGIME_TRIBUTARIO = ") + c.regime);
        erp.Exec(std::string("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '") + c.situacao +
                 "'" + (c.simples ? ", MODALIDADE_BC = NULL" : "") + " WHERE ID_ITEM_NOTA = 210001");
        const auto l = Montar(TNotaTeste().id);
        EXPECT_EQ(Campos(l, {"CRT_C21="}), std::vector<std::string>{std::string("CRT_C21=") + c.crt});
        using V = std::vector<std::string>;
        EXPECT_EQ(Campos(Item(l, 1), {"CST_N12=", "CSOSN_N12A="}), c.simples ? V{"CSOSN_N12A=102"} : V{"CST_N12=00"});
        EXPECT_EQ(TotaisIcms(l), (c.simples ? V{"VBC_W03=0", "VICMS_W04=0"} : V{"VBC_W03=1000.00", "VICMS_W04=160.00"}));
        Aceito();
    }
}

// The issuer's registration as ST substitute belongs to the destination
// state: it goes only on an interstate note whose items retain ST, never
// on an internal note, an export or a note without ST.
TEST_F(NFeTX2, TheIssuersStRegistrationGoesOnlyOnAnInterstateNoteThatRetainsSt) {
    struct Caso {
        const char* nome;
        const char* uf;
        bool st;
        bool iest;
    };
    const std::vector<Caso> casos = {
        {"within the state with ST", "SP", true, false},
        {"an export", "EX", false, false},
        {"to another state without ST", "MG", false, false},
        {"to another state with a CST 10 item", "MG", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNotaTeste n;
        n.destinatarioUf = c.uf;
        NotaNova(n);
        erp.Exec("UPDATE KORVA_FIS.EMPRESA SET INSCRICAO_ESTADUAL_ST = '062.307.904.0081' WHERE CODIGO_EMPRESA = 1");
        if (c.st) Altera(StComFcpStRetido());
        const auto l = Montar(n.id);
        EXPECT_EQ(Campos(l, {"IEST_C18="}),
                  c.iest ? std::vector<std::string>{"IEST_C18=0623079040081"} : std::vector<std::string>{});
        if (c.uf != std::string("EX")) Aceito();
    }
}

// Code 900 writes its ICMS base, rate and value at any base and under
// either regime (where it has no CST of its own); CST 51 leaves them out on a
// zero base.
TEST_F(NFeTX2, TheIcmsOfCode900AtAnyBaseAndRegimeAndOfCst51OnlyWithABase) {
    struct Caso {
        int regime;
        const char* situacao;
        int base;
        std::vector<std::string> icms;
    };
    const std::vector<Caso> casos = {
        {1, "900", 0, {"VBC_N15=0.00", "PICMS_N16=18.0000", "VICMS_N17=0.00"}},
        {1, "900", 1000, {"VBC_N15=1000.00", "PICMS_N16=18.0000", "VICMS_N17=180.00"}},
        {3, "900", 0, {"VBC_N15=0.00", "PICMS_N16=18.0000", "VICMS_N17=0.00"}},
        {3, "900", 1000, {"VBC_N15=1000.00", "PICMS_N16=18.0000", "VICMS_N17=180.00"}},
        {3, "051", 0, {}},
        {3, "051", 1000, {"VBC_N15=1000.00", "PICMS_N16=18.0000", "VICMS_N17=180.00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("regime ") + std::to_string(c.regime) + ", code " + c.situacao + ", base " +
                     std::to_string(c.base));
        NotaNova();
        erp.Exec("UPDATE KORVA_FIS.EMPRESA SET REGIME_TRIBUTARIO = " + std::to_string(c.regime));
        erp.Exec(std::string("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '") + c.situacao +
                 "', BASE_ICMS = " + std::to_string(c.base) + ", VALOR_ICMS = " + std::to_string(c.base * 18 / 100) +
                 ", BASE_FCP = NULL, ALIQUOTA_FCP = 0, VALOR_FCP = 0 WHERE ID_ITEM_NOTA = 210001");
        const auto i = Item(Montar(TNotaTeste().id), 1);
        std::vector<std::string> icms;
        for (const std::string& s : i)
            for (const char* campo : {"VBC_N15=", "PICMS_N16=", "VICMS_N17="})
                if (s.rfind(campo, 0) == 0) icms.push_back(s);
        EXPECT_EQ(icms, c.icms);
        EXPECT_TRUE(Tem(i, "MODBC_N13=3"));
        if (c.regime == 1) {
            EXPECT_TRUE(Tem(i, "CSOSN_N12A=900"));
            Aceito();
        }
    }
}

// The note's relieved ICMS is the sum of the reliefs its items write: a
// CST 51 item's relief, which its deferral group has no place for, stays
// out of it, or the service finds the total apart from the items' (795).
TEST_F(NFeTX2, TheRelievedIcmsTotalIsWhatTheItemsWrite) {
    struct Caso {
        const char* nome;
        std::string um, dois;
        const char* guardado;  // the note's stored total, every item's relief
        std::vector<std::string> itens;
        const char* total;
    };
    const std::string cst51 = "SITUACAO_ICMS = '051', VALOR_ICMS_DESONERADO = 5, MOTIVO_DESONERACAO = 9";
    const std::string cst40 = "SITUACAO_ICMS = '040', BASE_ICMS = NULL, ALIQUOTA_ICMS = NULL, VALOR_ICMS = NULL, "
                              "BASE_FCP = NULL, ALIQUOTA_FCP = NULL, VALOR_FCP = NULL, MOTIVO_DESONERACAO = 9, "
                              "VALOR_ICMS_DESONERADO = ";
    const std::vector<Caso> casos = {
        {"CST 51 with a relief", cst51, "SITUACAO_ICMS = '060'", "5", {}, "0"},
        {"CST 40 with a relief", cst40 + "5", "SITUACAO_ICMS = '060'", "5", {"VICMSDESON_N28A=5.00"}, "5.00"},
        {"both on one note", cst51, cst40 + "3", "8", {"VICMSDESON_N28A=3.00"}, "3.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NotaNova();
        erp.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET " + c.um + " WHERE ID_ITEM_NOTA = 210001");
        erp.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET " + c.dois + " WHERE ID_ITEM_NOTA = 210002");
        erp.Exec(std::string("UPDATE KORVA_NFE.NOTA_FISCAL SET VALOR_ICMS_DESONERADO = ") + c.guardado);
        const auto l = Montar(TNotaTeste().id);
        std::vector<std::string> itens;
        for (int n : {1, 2})
            for (const std::string& s : Campos(Item(l, n), {"VICMSDESON_N28A="})) itens.push_back(s);
        EXPECT_EQ(itens, c.itens);
        EXPECT_EQ(Campos(l, {"VICMSDESON_W04A="}), std::vector<std::string>{std::string("VICMSDESON_W04A=") + c.total});
        try {
            const std::string xml = f->spdNFe->ConverterLoteParaXml(texto);
            EXPECT_FALSE(f->spdNFe->AssinarNota(xml).empty());
            // The total the service checks against the items' reliefs.
            const size_t total = xml.find("<vICMSDeson>", xml.find("<ICMSTot>"));
            ASSERT_NE(total, std::string::npos) << xml;
            EXPECT_EQ(xml.substr(total + 12, xml.find('<', total + 12) - total - 12), c.total);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << texto;
        }
    }
}

// The note's FCP, ST and interstate totals are the sums of what its items
// write, whatever the note stores: the service refuses a total apart from
// its items' (861, 534, 798).
TEST_F(NFeTX2, TheTaxTotalsAreWhatTheItemsWrite) {
    struct Caso {
        const char* nome;
        Alteracao alteracao;
        std::vector<std::string> itens, totais;  // the totalled fields the items and the header write
    };
    const std::string consumidor = "DEST_INDICADOR_IE = 9, INSCRICAO_ESTADUAL_DEST = NULL";
    const std::vector<Caso> casos = {
        {"a consumer without registration in another state and no destination ICMS: no FCP on either",
         {{consumidor, "VALOR_ICMS_UF_DEST = 0"}, {}, {}},
         {},
         {"VST_W06=0", "VFCPSTRET_W06B=0.00", "VFCP_W04H=0"}},
        {"ST with FCP-ST beside an FCP-ST retained before: the ST net of the FCP-ST alone",
         StComFcpStRetido(),
         {"VFCP_N17C=20.00", "VICMSST_N23=30.00", "VFCPSTRET_N27D=3.00"},
         {"VST_W06=30.00", "VFCPSTRET_W06B=3.00", "VFCP_W04H=20.00"}},
        {"the destination's poverty fund without destination ICMS: the interstate totals of the items' groups",
         {{consumidor, "VALOR_ICMS_UF_DEST = 0", "VALOR_ICMS_UF_REMET = 0", "VALOR_FCP_UF_DEST = 20"},
          {"BASE_UF_DEST = 1000", "PERC_FCP_UF_DEST = 2", "ALIQ_INTERNA_UF_DEST = 12", "ALIQ_INTERESTADUAL = 12",
           "PERC_PARTILHA = 100", "VALOR_FCP_UF_DEST = 20", "VALOR_ICMS_UF_DEST = 0", "VALOR_ICMS_UF_REMET = 0"},
          {}},
         {"VFCPUFDEST_NA13=20.00", "VICMSUFDEST_NA15=0.00", "VICMSUFREMET_NA17=0.00"},
         {"VST_W06=0", "VFCPSTRET_W06B=0.00", "VFCPUFDEST_W04C=20.00", "VICMSUFDEST_W04E=0.00",
          "VICMSUFREMET_W04G=0.00", "VFCP_W04H=0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NotaNova();
        Altera(c.alteracao);
        const auto l = Montar(TNotaTeste().id);
        std::vector<std::string> itens;
        for (int n : {1, 2})
            for (const std::string& s : Campos(Item(l, n), {"VFCP_N17C=", "VICMSST_N23=", "VFCPSTRET_N27D=",
                                                            "VFCPUFDEST_NA13=", "VICMSUFDEST_NA15=", "VICMSUFREMET_NA17="}))
                itens.push_back(s);
        EXPECT_EQ(itens, c.itens);
        EXPECT_EQ(Campos(l, {"VST_W06=", "VFCPSTRET_W06B=", "VFCPUFDEST_W04C=", "VICMSUFDEST_W04E=",
                             "VICMSUFREMET_W04G=", "VFCP_W04H="}),
                  c.totais);
        Aceito();
    }
}

// The ST base and the FCP-ST totals too: an item outside the ST groups (an
// exempt one) holding an ST base or FCP-ST that the note's totals count
// writes none of them, and a note without a retained item writes no
// retained FCP-ST; in either layout.
TEST_F(NFeTX2, TheStBaseAndFcpStTotalsAreWhatTheItemsWrite) {
    NotaNova();
    Alteracao a = StComFcpStRetido();
    a.nota = {"VALOR_BASE_ICMS_ST = 1200", "VALOR_ICMS_ST = 60", "VALOR_FCP_ST = 25", "VALOR_FCP_ST_RETIDO = 2",
            "VALOR_TOTAL = 2065"};
    a.dois = {"SITUACAO_ICMS = '041'", "BASE_ICMS_ST = 200", "VALOR_ICMS_ST = 10", "VALOR_FCP_ST = 5",
            "VALOR_FCP_ST_RETIDO = 2"};
    Altera(a);
    const auto l = Montar(TNotaTeste().id);
    EXPECT_EQ(Campos(Item(l, 2), {"VBCST_N21=", "VFCPST_N23D=", "VFCPSTRET_N27D="}), std::vector<std::string>{});
    EXPECT_EQ(Campos(l, {"VBCST_W05=", "VST_W06=", "VFCPST_W06A=", "VFCPSTRET_W06B="}),
              (std::vector<std::string>{"VBCST_W05=1000.00", "VST_W06=30.00", "VFCPST_W06A=20.00",
                                        "VFCPSTRET_W06B=0.00"}));
    Aceito();
    // layout 3.10, whose ST goes with its FCP-ST
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_XML = '3.10'");
    const auto v310 = Montar(TNotaTeste().id);
    EXPECT_EQ(Campos(Item(v310, 1), {"VBCST_N21=", "VICMSST_N23="}),
              (std::vector<std::string>{"VBCST_N21=1000.00", "VICMSST_N23=50.00"}));
    EXPECT_EQ(Campos(v310, {"VBCST_W05=", "VST_W06="}),
              (std::vector<std::string>{"VBCST_W05=1000.00", "VST_W06=50.00"}));
}

// A single-phase item (code 002) has no ICMS base or value of its own: the
// note's are those its other items write, 0 when every item is
// single-phase; the service checks both against the items' (531, 532).
TEST_F(NFeTX2, BesideASinglePhaseItemTheIcmsTotalsAreWhatTheOtherItemsWrite) {
    const std::vector<std::string> monofasico = {"SITUACAO_ICMS = '002'", "MODALIDADE_BC = NULL",
                                                 "TRIBUTACAO_MONOFASICA = 1", "QTD_BASE_MONO = 40",
                                                 "ALIQ_AD_REM = 1.5", "VALOR_ICMS_MONO = 60"};
    struct Caso {
        const char* nome;
        std::vector<std::string> um;
        std::vector<std::string> itens, totais;
    };
    const std::vector<Caso> casos = {
        {"item 1 on CST 00, item 2 single-phase",
         {},
         {"VBC_N15=1000.00", "VICMS_N17=160.00"},
         {"VBC_W03=1000.00", "VICMS_W04=160.00"}},
        {"every item single-phase", monofasico, {}, {"VBC_W03=0", "VICMS_W04=0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NotaNova();
        Altera({{"QTD_BASE_MONO = 40", "VALOR_ICMS_MONO = 60"}, c.um, monofasico});
        const auto l = Montar(TNotaTeste().id);
        std::vector<std::string> itens;
        for (int n : {1, 2})
            for (const std::string& s : Campos(Item(l, n), {"VBC_N15=", "VICMS_N17="})) itens.push_back(s);
        EXPECT_EQ(itens, c.itens);
        EXPECT_EQ(TotaisIcms(l), c.totais);
        EXPECT_TRUE(Tem(Item(l, 2), "VICMSMONO_N39=60.00"));
        Aceito();
    }
}

// A note of ST with its FCP-ST beside an FCP-ST retained before is
// authorised: its value is its products with the ST and the FCP-ST.
TEST_F(NFeTX2, AnStNoteBesideARetainedFcpStIsAuthorised) {
    SemEspera();
    Romaneio({TNotaTeste()});
    Altera(StComFcpStRetido());
    U_KORVA::TRetornoManager r;
    f->enviarNFe(TNotaTeste().id, r);
    EXPECT_EQ(Nfe(TNotaTeste().id, "SITUACAO"), "A") << Log(*f);
}

// A partial deferral (code 051) on a reduced base names the benefit of the
// reduction by the item's adjustment code; without one the field is left
// out, as the layout takes no code shorter than eight characters.
TEST_F(NFeTX2, TheBenefitOfAReducedDeferralIsTheItemsAdjustmentCodeWhenItHasOne) {
    struct Caso {
        const char* reducao;
        const char* ajuste;
        std::vector<std::string> linhas;
    };
    const std::vector<Caso> casos = {
        {"33.33", "NULL", {}},
        {"33.33", "'PR830001'", {"CBENEFRBC_N14A=PR830001"}},
        {"0", "'PR830001'", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("reduction ") + c.reducao + ", adjustment " + c.ajuste);
        NotaNova();
        Vigente("2019.001", "1.62");
        // frozen beef at 12 % on 1000.00 reduced by a third, two thirds of its ICMS deferred
        erp.Exec(std::string("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '051', REDUCAO_BC = ") + c.reducao +
                 ", BASE_ICMS = 666.70, ALIQUOTA_ICMS = 12, VALOR_ICMS = 26.67, BASE_FCP = NULL, ALIQUOTA_FCP = NULL, "
                 "VALOR_FCP = NULL, VALOR_ICMS_OPERACAO = 80, PERCENTUAL_DIFERIMENTO = 66.67, VALOR_ICMS_DIFERIDO = 53.33, "
                 "CODIGO_AJUSTE = " + c.ajuste + " WHERE ID_ITEM_NOTA = 210001");
        const auto i = Item(Montar(TNotaTeste().id), 1);
        EXPECT_EQ(Campos(i, {"CBENEFRBC_N14A="}), c.linhas);
        EXPECT_TRUE(Tem(i, "VICMSDIF_N16C=53.33"));
        Aceito();
    }
}

// A deferral (code 051) with FCP writes its rate and value net of the FCP,
// and so its operation's and deferred ICMS: the operation's ICMS is the
// base at the rate (351), the deferred its share (352), the value what is
// left (353), and the note's ICMS what the items write (532). Without FCP
// the stored values go as they are.
TEST_F(NFeTX2, ADeferralWithFcpWritesItsIcmsNetOfTheFcpThroughout) {
    struct Caso {
        const char* nome;
        const char* fcp, *fcpDaNota;
        std::vector<std::string> item;
        const char* total;
    };
    const std::vector<Caso> casos = {
        {"FCP of 2 %", "BASE_FCP = 1000, ALIQUOTA_FCP = 2, VALOR_FCP = 20", "20",
         {"VBC_N15=1000.00", "PICMS_N16=16.0000", "VICMS_N17=80.00", "VFCP_N17C=20.00", "VICMSOP_N16A=160.00",
          "PDIF_N16B=50.0000", "VICMSDIF_N16C=80.00"},
         "VICMS_W04=80.00"},
        {"no FCP", "BASE_FCP = NULL, ALIQUOTA_FCP = NULL, VALOR_FCP = NULL", "NULL",
         {"VBC_N15=1000.00", "PICMS_N16=18.0000", "VICMS_N17=90.00", "VICMSOP_N16A=180.00", "PDIF_N16B=50.0000",
          "VICMSDIF_N16C=90.00"},
         "VICMS_W04=90.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NotaNova();
        erp.Exec(std::string("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '051', BASE_ICMS = 1000, ALIQUOTA_ICMS = 18, "
                             "VALOR_ICMS = 90, VALOR_ICMS_OPERACAO = 180, PERCENTUAL_DIFERIMENTO = 50, "
                             "VALOR_ICMS_DIFERIDO = 90, ") + c.fcp + " WHERE ID_ITEM_NOTA = 210001");
        erp.Exec(std::string("UPDATE KORVA_NFE.NOTA_FISCAL SET VALOR_ICMS = 90, VALOR_FCP = ") + c.fcpDaNota);
        const auto l = Montar(TNotaTeste().id);
        const auto i = Item(l, 1);
        EXPECT_EQ(Campos(i, {"VBC_N15=", "PICMS_N16=", "VICMS_N17=", "VFCP_N17C=", "VICMSOP_N16A=", "PDIF_N16B=",
                             "VICMSDIF_N16C="}),
                  c.item);
        auto valor = [&](const char* campo) {
            const auto v = Campos(i, {campo});
            return v.empty() ? -1.0 : std::stod(v[0].substr(std::string(campo).size()));
        };
        const double op = valor("VICMSOP_N16A=");
        EXPECT_NEAR(valor("VBC_N15=") * valor("PICMS_N16=") / 100, op, 0.01);
        EXPECT_NEAR(op * valor("PDIF_N16B=") / 100, valor("VICMSDIF_N16C="), 0.01);
        EXPECT_NEAR(op - valor("VICMSDIF_N16C="), valor("VICMS_N17="), 0.001);
        EXPECT_EQ(Campos(l, {"VICMS_W04="}), std::vector<std::string>{c.total});
        Aceito();
    }
}

// The base modality belongs to the ICMS groups with an own base: CST 00,
// 10, 20, 51, 70 and 90 and code 900. The other Simples Nacional groups
// have no place for it, so an item of theirs leaves out the modality its
// record stores (3, as every billed item).
TEST_F(NFeTX2, TheBaseModalityGoesOnlyWithTheIcmsGroupsThatHaveABase) {
    struct Caso {
        int regime;
        const char* situacao;
        bool modalidade;
    };
    const std::vector<Caso> casos = {
        {1, "101", false}, {1, "102", false}, {1, "103", false}, {1, "201", false}, {1, "202", false},
        {1, "203", false}, {1, "300", false}, {1, "400", false}, {1, "500", false}, {1, "900", true},
        {3, "000", true},  {3, "040", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("regime ") + std::to_string(c.regime) + ", code " + c.situacao);
        NotaNova();
        erp.Exec("UPDATE KORVA_FIS.EMPRESA SET REGIME_TRIBUTARIO = " + std::to_string(c.regime));
        // the ST and the credit, for the codes whose groups require them
        erp.Exec(std::string("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '") + c.situacao +
                 "', MODALIDADE_BC_ST = 4, MVA_ST = 40, BASE_ICMS_ST = 1000, ALIQUOTA_ICMS_ST = 5, VALOR_ICMS_ST = 50, "
                 "ALIQUOTA_CREDITO_SN = 1.5, VALOR_CREDITO_SN = 15 WHERE ID_ITEM_NOTA = 210001");
        const auto i = Item(Montar(TNotaTeste().id), 1);
        EXPECT_EQ(Campos(i, {"MODBC_N13="}),
                  c.modalidade ? std::vector<std::string>{"MODBC_N13=3"} : std::vector<std::string>{});
        Aceito();
    }
}

// The trailer of an NF-e the billing made of a loading list: the list's
// second trailer, else its first, cleaned of dashes, blanks and dots; a
// transhipment load carries its master list's. A sale within the state.
TEST_F(NFeTX2, TheTrailerIsTheBilledListsOrAfterATranshipmentItsMasters) {
    VendaEmSaoPaulo();
    struct Caso {
        const char* nome;
        // the billed list's trailers and plate state, its master and whether it is a transhipment
        const char *carreta, *carreta2, *uf;
        int mestre;
        int transbordo;
        std::vector<std::string> reboque;
    };
    // The master list 21200: trailers "MST 0A11" and "mst.0b22", plates of PR.
    erp.Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO, PLACA_CARRETA, "
             "PLACA_CARRETA2, UF_PLACA) VALUES (21200, 1, 'A', 'MST 0A11', 'mst.0b22', 'PR')");
    const std::vector<Caso> casos = {
        {"both trailers: the second", "XYZ-9A87", "ABC-1D23", "SP", 0, 0, {"PLACA_X23=ABC1D23", "UF_X24=SP"}},
        {"the first trailer only", "xyz.9a87", nullptr, "SP", 0, 0, {"PLACA_X23=XYZ9A87", "UF_X24=SP"}},
        {"no trailer: no trailer fields", nullptr, nullptr, "SP", 0, 0, {}},
        {"a transhipment load: its master's", "OWN-1A11", nullptr, "SP", 21200, 1, {"PLACA_X23=MST0B22", "UF_X24=PR"}},
        {"grouped under a master without transhipment: its own", "OWN-1A11", nullptr, "SP", 21200, 0,
         {"PLACA_X23=OWN1A11", "UF_X24=SP"}},
    };
    auto texto = [](const char* v) { return v ? "'" + std::string(v) + "'" : std::string("NULL"); };
    int romaneio = 21201;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int id = Fatura(romaneio++,
                              {", PLACA_CARRETA, PLACA_CARRETA2, UF_PLACA, SEQUENCIAL_ROMANEIO_MESTRE, TRANSBORDO_CARGA",
                               ", " + texto(c.carreta) + ", " + texto(c.carreta2) + ", " + texto(c.uf) + ", " +
                                   (c.mestre ? std::to_string(c.mestre) : "NULL") + ", " + std::to_string(c.transbordo)});
        ASSERT_NE(id, 0);
        const auto l = Montar(id);
        std::vector<std::string> reboque;
        for (const std::string& s : l)
            if (s.rfind("PLACA_X23=", 0) == 0 || s.rfind("UF_X24=", 0) == 0) reboque.push_back(s);
        EXPECT_EQ(reboque, c.reboque);
        EXPECT_TRUE(Tem(l, "UF_E12=SP"));
    }
}

// A billed note's text carries what its order and its loading list hold:
// the customer's order number, order item and product code, the list's
// vehicle and seal (its master's after a transhipment; no vehicle without
// its plate, whose state alone the layout refuses), and, sold abroad,
// the customer's foreign id and country and the order's port as where the
// goods leave the country.
TEST_F(NFeTX2, TheBilledNoteCarriesItsOrdersAndItsListsData) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    // a buyer abroad registered without any document
    erp.Script(
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, BAIRRO, CIDADE, UF, ID_PAIS) VALUES "
        "(21005, 'KOWLOON FOODS', 'NATHAN ROAD 12', 'KOWLOON', 'HONG KONG', 'EX', 351);"
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (21005, "
        "'KOWLOON FOODS', 'EX', 21005)");
    struct Caso {
        const char* nome;
        Colunas lista, pedido, item;
        std::vector<std::string> linhas;
    };
    const Colunas veiculo{", PLACA_VEICULO, UF_PLACA, NUMERO_LACRE", ", 'def 5g-67', 'SP', 'LAC.0042'"};
    const std::vector<Caso> casos = {
        {"the customer's order and codes, the list's vehicle and seal",
         veiculo,
         {", PEDIDO_CLIENTE", ", 'OC-778899'"},
         {", CODIGO_ITEM_PEDIDO_CLIENTE, CODIGO_PRODUTO_CLIENTE", ", 12, 'CLI-77'"},
         {"CPAIS_E14=1058", "XPAIS_E15=BRASIL", "PLACA_X19=DEF5G67", "UF_X20=SP", "NLACRE_X34=LAC.0042", "XPROD_I04=CLI-77 - PICANHA", "XPED_I60=OC-778899",
          "NITEMPED_I61=000012"}},
        {"without them: the item's number, no vehicle",
         {},
         {},
         {},
         {"CPAIS_E14=1058", "XPAIS_E15=BRASIL", "XPROD_I04=PICANHA", "NITEMPED_I61=000001"}},
        {"a list without freight sealed with the plate's state but no plate: no vehicle",
         {", CODIGO_MODALIDADE_FRETE, UF_PLACA, NUMERO_LACRE", ", 9, 'SP', 'L1'"},
         {},
         {},
         {"CPAIS_E14=1058", "XPAIS_E15=BRASIL", "NLACRE_X34=L1", "XPROD_I04=PICANHA", "NITEMPED_I61=000001"}},
        {"a transhipment load: its master's vehicle and seal",
         {", PLACA_VEICULO, UF_PLACA, NUMERO_LACRE, SEQUENCIAL_ROMANEIO_MESTRE, TRANSBORDO_CARGA",
          ", 'OWN-1A11', 'SP', 'LAC1', 21300, 1"},
         {},
         {},
         {"CPAIS_E14=1058", "XPAIS_E15=BRASIL", "PLACA_X19=MST0A11", "UF_X20=PR", "NLACRE_X34=LM 0001", "XPROD_I04=PICANHA", "NITEMPED_I61=000001"}},
        {"sold abroad: the customer's foreign id and country, the order's port",
         veiculo,
         {", CODIGO_CLIENTE, SEQUENCIAL_PORTO", ", 21004, 3"},
         {},
         {"IDESTRANGEIRO_E03A=5566778", "CPAIS_E14=3514", "XPAIS_E15=HONG KONG", "PLACA_X19=DEF5G67", "UF_X20=SP",
          "NLACRE_X34=LAC.0042", "UFSAIDAPAIS_ZA02=PR", "XLOCEXPORTA_ZA03=PORTO DE PARANAGUA", "XPROD_I04=PICANHA",
          "NITEMPED_I61=000001"}},
        {"sold abroad to a buyer without a document: an empty foreign id",
         {},
         {", CODIGO_CLIENTE, SEQUENCIAL_PORTO", ", 21005, 3"},
         {},
         {"IDESTRANGEIRO_E03A=", "CPAIS_E14=3514", "XPAIS_E15=HONG KONG", "UFSAIDAPAIS_ZA02=PR",
          "XLOCEXPORTA_ZA03=PORTO DE PARANAGUA", "XPROD_I04=PICANHA", "NITEMPED_I61=000001"}},
    };
    int romaneio = 21301;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int id = Fatura(romaneio++, c.lista, c.pedido, c.item);
        ASSERT_NE(id, 0);
        std::vector<std::string> linhas;
        for (const std::string& s : Montar(id))
            for (const char* campo : {"IDESTRANGEIRO_E03A=", "CPAIS_E14=", "XPAIS_E15=", "XPROD_I04=", "XPED_I60=",
                                      "NITEMPED_I61=", "PLACA_X19=", "UF_X20=", "NLACRE_X34=", "UFSAIDAPAIS_ZA02=",
                                      "XLOCEXPORTA_ZA03="})
                if (s.rfind(campo, 0) == 0) linhas.push_back(s);
        EXPECT_EQ(linhas, c.linhas);
        Aceito();
    }
}

// The recipient's address as the layout takes it, billed for a buyer at
// home and for buyers abroad (each its own customer of "EX").
TEST_F(NFeTX2, TheRecipientsAddressAbroadIsWhatTheLayoutTakesForAForeignBuyer) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    struct Caso {
        const char* nome;
        int cliente;
        std::string entidade;  // the buyer's entity: its name, document, town, country and postcode
        std::vector<std::string> linhas;
    };
    // A buyer in Montevideo (Uruguay, of no town in the register) of foreign id `id`.
    auto emMontevideo = [](const std::string& id) {
        return std::vector<std::string>{"IDESTRANGEIRO_E03A=" + id, "CMUN_E10=9999999", "XMUN_E11=EXTERIOR",
                                        "UF_E12=EX", "CPAIS_E14=8451", "XPAIS_E15=URUGUAI"};
    };
    const std::vector<Caso> casos = {
        {"at home without a country: Brazil, its postcode", 21003, "",
         {"CMUN_E10=3550308", "XMUN_E11=SAO PAULO", "UF_E12=SP", "CEP_E13=01310100", "CPAIS_E14=1058",
          "XPAIS_E15=BRASIL"}},
        {"abroad without a country: none, never Brazil", 21006,
         "'KOWLOON FOODS', '5566779', 'HONG KONG', NULL, NULL",
         {"IDESTRANGEIRO_E03A=5566779", "CMUN_E10=9999999", "XMUN_E11=EXTERIOR", "UF_E12=EX"}},
        {"abroad in a town the register lacks: the town abroad", 21007,
         "'MONTEVIDEO MEATS', '2100777', 'MONTEVIDEO', 858, NULL", emMontevideo("2100777")},
        {"abroad with its postcode: none, not being a CEP", 21008,
         "'CARRASCO FOODS', '2100888', 'MONTEVIDEO', 858, '11000'", emMontevideo("2100888")},
        // a foreign id is no CNPJ: its letters and separators are its own
        {"a foreign id with letters and a separator: as typed", 21009,
         "'ROTTERDAM MEAT BV', 'NL-9876', 'MONTEVIDEO', 858, NULL", emMontevideo("NL-9876")},
        {"a foreign id typed with blanks: without them", 21011,
         "'LONDON BEEF LTD', ' GB 123 456 789 ', 'MONTEVIDEO', 858, NULL", emMontevideo("GB123456789")},
    };
    erp.Exec("UPDATE KORVA_VEN.ENTIDADE SET CEP = '01310-100' WHERE ID_ENTIDADE = 21003");
    erp.Exec("INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (858, 8451, 'Uruguai')");
    int romaneio = 21341;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string k = std::to_string(c.cliente);
        if (!c.entidade.empty())
            erp.Script("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, ID_PAIS, CEP, "
                       "ENDERECO, BAIRRO, UF) VALUES (" + k + ", " + c.entidade + ", 'RUA 1', 'CENTRO', 'EX');"
                       "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, UF, ID_ENTIDADE) VALUES (" + k + ", 'EX', " +
                       k + ")");
        const int id = Fatura(romaneio++, {}, {", CODIGO_CLIENTE", ", " + k});
        ASSERT_NE(id, 0);
        EXPECT_EQ(Campos(Montar(id), {"IDESTRANGEIRO_E03A=", "CMUN_E10=", "XMUN_E11=", "UF_E12=", "CEP_E13=",
                                      "CPAIS_E14=", "XPAIS_E15="}),
                  c.linhas) << texto;
        Aceito();
    }
}

// The phone is optional in the NF-e and the schema takes it only as 6 to 14
// digits: the issuer's or the recipient's phone of other length stays out
// (a placeholder, an extension, two numbers in one field), one within goes
// as its digits; the schema takes each note.
TEST_F(NFeTX2, APhoneTheLayoutCannotTakeStaysOutOfTheNote) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    const struct {
        const char* fone;
        std::vector<std::string> linhas;
    } casos[] = {
        {"0", {}},
        {"3222", {}},
        {"32221000/99998888", {}},
        {"(11) 3222-1000", {"FONE_C16=1132221000", "FONE_E16=1132221000"}},
    };
    int romaneio = 21351;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fone);
        erp.Exec(std::string("UPDATE KORVA_VEN.ENTIDADE SET FONE = '") + c.fone + "' WHERE ID_ENTIDADE = 21003");
        erp.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET FONE = '") + c.fone + "' WHERE CODIGO_EMPRESA = 1");
        const int id = Fatura(romaneio++, {});
        ASSERT_NE(id, 0);
        EXPECT_EQ(Campos(Montar(id), {"FONE_C16=", "FONE_E16="}), c.linhas) << texto;
        Aceito();
    }
}

// A company without a street number in its register issues its NF-e with
// "SN", which the layout requires in the issuer's address.
TEST_F(NFeTX2, TheIssuerOrRecipientWithoutAStreetNumberGoesAsSN) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    int romaneio = 21371;
    for (const char* numero : {"NULL", "'  '"}) {
        SCOPED_TRACE(numero);
        erp.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET NUMERO = ") + numero + " WHERE CODIGO_EMPRESA = 1");
        // the customer's too, which the note takes as it is registered
        erp.Exec(std::string("UPDATE KORVA_VEN.ENTIDADE SET NUMERO = ") + numero + " WHERE ID_ENTIDADE = 21003");
        const int id = Fatura(romaneio++, {});
        ASSERT_NE(id, 0);
        EXPECT_EQ(Campos(Montar(id), {"NRO_C07=", "NRO_E07="}), (std::vector<std::string>{"NRO_C07=SN", "NRO_E07=SN"}));
        const std::string xml = Aceito();
        EXPECT_EQ(edoc_test::Valores(xml, "//n:emit/n:enderEmit/n:nro"), std::vector<std::string>{"SN"});
        EXPECT_EQ(edoc_test::Valores(xml, "//n:dest/n:enderDest/n:nro"), std::vector<std::string>{"SN"});
    }
}

// The company register holds a longer legal name, street and town than the
// issuer's 60 characters: the NF-e carries their first 60, which the
// converter and the schema accept.
TEST_F(NFeTX2, TheIssuersLongNameStreetAndTownGoOutAsTheirFirst60Characters) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    const struct {
        const char* coluna;
        const std::string& valor;
        const char* campo;
        const char* tag;
    } casos[] = {{"RAZAO_SOCIAL", TEmitenteLongo::nome, "XNOME_C03=", "xNome"},
                 {"ENDERECO", TEmitenteLongo::rua, "XLGR_C06=", "xLgr"},
                 {"CIDADE", TEmitenteLongo::cidade, "XMUN_C11=", "xMun"}};
    for (const auto& c : casos)
        erp.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET ") + c.coluna + " = '" + c.valor + "' WHERE CODIGO_EMPRESA = 1");
    const int id = Fatura(21361, {});
    ASSERT_NE(id, 0);
    const std::vector<std::string> l = Montar(id);
    const std::string xml = Aceito();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        const std::string cortado = c.valor.substr(0, 60);
        EXPECT_EQ(Campos(l, {c.campo}), std::vector<std::string>{c.campo + cortado});
        EXPECT_NE(xml.find(std::string("<") + c.tag + ">" + cortado + "</" + c.tag + ">"), std::string::npos) << xml;
    }
}

// A description with accents and "&" that, behind the customer's product
// code, runs past the item's 120 characters, and one of 130 characters
// without a code: the NF-e takes the first 120 of the code and the
// description, which the schema accepts.
TEST_F(NFeTX2, TheItemsDescriptionBehindTheCustomersCodeIsCutToTheLayout) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    auto repete = [](int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += "PEÇA & SUÍNO";  // 12 characters each
        return r;
    };
    const struct {
        const char* nome;
        std::string descricao;
        Colunas item;
        std::string xprod;
    } casos[] = {
        {"code 98765 and 116 characters", repete(9) + "DESOSSAD", {", CODIGO_PRODUTO_CLIENTE", ", '98765'"},
         "98765 - " + repete(9) + "DESO"},
        {"130 characters without a code", repete(10) + " DESOSSADO", {}, repete(10)},
    };
    int romaneio = 21321;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        erp.Exec("UPDATE KORVA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = '" + c.descricao + "' WHERE SEQUENCIAL_PRODUTO = 1");
        const int id = Fatura(romaneio++, {}, {}, c.item);
        ASSERT_NE(id, 0);
        const std::vector<std::string> item = Item(Montar(id), 1);
        EXPECT_NE(std::find(item.begin(), item.end(), "XPROD_I04=" + c.xprod), item.end()) << texto;
        Aceito();
    }
}

// The branch typed on the billed order goes as the taxpayer's "Filial"
// observation, whose text the layout takes up to 60 characters: a longer
// one goes out cut to them, so the NF-e converts and is signed.
TEST_F(NFeTX2, TheOrdersBranchGoesAsAnObservationCutToTheLayout) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    const std::string sessenta = "FILIAL 0012 - CENTRO DE DISTRIBUICAO REGIONAL NORTE - DOCA 0";
    const struct {
        const char* nome;
        std::string digitada;
    } casos[] = {
        {"60 characters: whole", sessenta},
        {"62 characters: the first 60", sessenta + "7A"},
    };
    int romaneio = 21361;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int id = Fatura(romaneio++, {}, {", OBS_CONT", ", '" + c.digitada + "'"});
        ASSERT_NE(id, 0);
        EXPECT_EQ(Campos(Montar(id), {"XCAMPO_Z05=", "XTEXTO_Z06="}),
                  (std::vector<std::string>{"XCAMPO_Z05=Filial", "XTEXTO_Z06=" + sessenta}));
        const std::string xml = Aceito();
        EXPECT_NE(xml.find("<obsCont xCampo=\"Filial\"><xTexto>" + sessenta + "</xTexto>"), std::string::npos) << xml;
    }
}

// The import declaration of an inbound NF-e's item names its intermediary
// (the acquirer or ordering party typed on the import tab, never the
// exporter abroad) unless the import is on the importer's own account; once
// note 2023.004 is in force by the entity's kind: a company's CNPJ, a
// person's CPF, a foreign entity neither and no "EX" state.
TEST_F(NFeTX2, TheImportDeclarationNamesItsIntermediaryByItsKind) {
    // The intermediaries and the exporter as the entity register keeps them.
    erp.Script(
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA) VALUES (5);"
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, TIPO_ENTIDADE) VALUES (21020, "
        "'TRADING IMPORTADORA LTDA', '45.678.901/0001-23', 'SP', 'J');"
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, TIPO_ENTIDADE) VALUES (21021, "
        "'JOSE DESPACHANTE', '123.456.789-09', 'MG', 'F');"
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, TIPO_ENTIDADE) VALUES (21022, "
        "'URUGUAY CASINGS S.A.', 'RUT 21.234.567-0018', 'EX', 'E');"
        // the supplier the import tab's "Exportador" is typed by
        "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO) VALUES (5022, 21022, "
        "'URUGUAY CASINGS S.A.', 'A')");
    struct Caso {
        int intermediador;  // 0: none, as the tab leaves it for the importer's own account
        bool nota2023;
        int intermediacao;
        std::vector<std::string> uf, documento;  // ufTerceiro_I23e; cnpj_I23d or CPF_I23d1
        bool valido;
        int via = 1;  // "Marítima"; another way keeps no renewal surcharge
    };
    const std::vector<Caso> casos = {
        {21020, false, 2, {"UFTERCEIRO_I23E=SP"}, {"CNPJ_I23D=45678901000123"}, true},
        {21020, true, 2, {"UFTERCEIRO_I23E=SP"}, {"CNPJ_I23D=45678901000123"}, true},
        {0, true, 1, {}, {}, true},
        // before the note every document is the CNPJ field's
        {21021, false, 2, {"UFTERCEIRO_I23E=MG"}, {"CNPJ_I23D=12345678909"}, false},
        {21021, true, 3, {"UFTERCEIRO_I23E=MG"}, {"CPF_I23D1=12345678909"}, true},
        // the exporter abroad is no intermediary: neither its RUT nor "EX" goes
        {21020, false, 3, {"UFTERCEIRO_I23E=SP"}, {"CNPJ_I23D=45678901000123"}, true},
        {21022, true, 2, {}, {}, true},
        {0, false, 1, {}, {}, true},
        {0, true, 1, {}, {}, true, 4},
    };
    int item = 21020;
    for (const Caso& c : casos) {
        SCOPED_TRACE("intermediary " + std::to_string(c.intermediador) +
                     (c.nota2023 ? ", note in force" : ", before the note") +
                     ", intermediation " + std::to_string(c.intermediacao));
        NotaNova();
        if (c.nota2023) Vigente("2023.004", "1.11");
        const std::string seq = std::to_string(item++);
        // The columns the inbound item's import tab writes.
        erp.Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                 "QUANTIDADE, NUMERO_DI, DATA_REGISTRO_DI, DATA_DESEMBARACO, LOCAL_DESEMBARACO, UF_DESEMBARACO, "
                 "TPVIA_TRANSPORTE_INTERMEDIARIO, DESPESAS_ADUANEIRAS, IMPORT_VALOR_ADICIONAL_RENOV, "
                 "IMPORT_TIPO_INTERMEDIADOR, IMPORT_ID_ENTIDADE_INTER, ID_ENTIDADE_EXPORTADOR) VALUES (" + seq +
                 ", 5, '1001', 40, '2401234567', "
                 "TO_DATE('02/12/2026', 'DD/MM/YYYY'), TO_DATE('10/12/2026', 'DD/MM/YYYY'), 'PORTO DE SANTOS', 'SP', " +
                 std::to_string(c.via) + ", 1850, " +
                 (c.via == 1 ? "400" : "0") + ", " + std::to_string(c.intermediacao) + ", " +
                 (c.intermediador ? std::to_string(c.intermediador) : "NULL") + ", 21022)");
        erp.Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, SEQUENCIAL_ITEM_ENTRADA, "
                 "NUMERO_ADICAO, CODIGO_FABRICANTE, DESCONTO) VALUES (" + seq + ", " + seq + ", 1, 'FAB01', 0)");
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES', SEQUENCIAL_NOTA = 5");
        erp.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET SEQUENCIAL_ITEM_ENTRADA = " + seq + " WHERE ID_ITEM_NOTA = 210001");
        const auto l = Montar(TNotaTeste().id);
        const auto i = Item(l, 1);
        const auto di = std::find(i.begin(), i.end(), "INCLUIRPARTE=DI");
        const auto fim = std::find(di, i.end(), "SALVARPARTE=DI");
        ASSERT_NE(fim, i.end());
        // the declaration's registration date, then its clearance date
        std::vector<std::string> esperado = {"INCLUIRPARTE=DI", "NDI_I19=2401234567", "DDI_I20=2026-12-02",
                                             "XLOCDESEMB_I21=PORTO DE SANTOS", "UFDESEMB_I22=SP"};
        esperado.insert(esperado.end(), c.uf.begin(), c.uf.end());
        esperado.insert(esperado.end(), {"DDESEMB_I23=2026-12-10", "TPVIATRANSP_I23A=" + std::to_string(c.via)});
        // the merchant-marine surcharge typed for sea transport, not the customs expenses
        if (c.via == 1) esperado.push_back("VAFRMM_I23B=400.00");
        esperado.push_back("TPINTERMEDIO_I23C=" + std::to_string(c.intermediacao));
        esperado.insert(esperado.end(), c.documento.begin(), c.documento.end());
        esperado.insert(esperado.end(), {"CEXPORTADOR_I24=5022", "INCLUIRPARTE=ADI", "NADICAO_I26=1",
                                         "NSEQADIC_I27=1", "CFABRICANTE_I28=FAB01", "SALVARPARTE=ADI"});
        EXPECT_EQ(std::vector<std::string>(di, fim), esperado);
        EXPECT_FALSE(Tem(Item(l, 2), "INCLUIRPARTE=DI"));
        if (c.valido) Aceito();
    }
}

TEST_F(NFeTX2, ABuildThatCannotGoOnRaisesItsText) {
    TNotaTeste n;
    n.semChave = true;
    Nota(n);
    TNFe nfe;
    nfe.id_nota = n.id;
    try {
        f->montarTX2NFe(nfe);
        ADD_FAILURE() << "no key, no text";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Atenção! A Chave de acesso não foi gerada corretamente!");
    }

    // A natural-person issuer outside its series.
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = 'X' || RPAD('1', 43, '1')");
    erp.Exec("UPDATE KORVA_FIS.EMPRESA SET TIPO_PESSOA = 'F'");
    try {
        f->montarTX2NFe(nfe);
        ADD_FAILURE() << "series 1 for a natural person";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(e.Message().find("não permitida para emitente Pessoa Física"), std::string::npos) << e.Message();
    }

    // An inbound note whose category reverses no stock.
    erp.Exec("UPDATE KORVA_FIS.EMPRESA SET TIPO_PESSOA = 'J'");
    erp.Exec("INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
             "ATUALIZA_ESTOQUE_ENTRADA) VALUES (7, 'COMPRA DE GADO', 'N')");
    // The invoice names the category itself; the inbound note may point elsewhere.
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA) VALUES (5)");
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES', SEQUENCIAL_NOTA = 5, CATEGORIA = 7");
    try {
        f->montarTX2NFe(nfe);
        ADD_FAILURE() << "a category without reversal";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de "
                  "Estorno(Saída) na Categoria da Nota!\rCategoria de Entrada: 7-COMPRA DE GADO");
    }

    // A relieved ICMS without its reason, which the document cannot carry.
    NotaNova();
    erp.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET SITUACAO_ICMS = '020', REDUCAO_BC = 10, VALOR_ICMS_DESONERADO = 50, "
             "MOTIVO_DESONERACAO = NULL WHERE ID_ITEM_NOTA = 210001");
    try {
        Montar(TNotaTeste().id);
        ADD_FAILURE() << "a relief without its reason";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Atenção! O item 1 tem ICMS desonerado sem o motivo da desoneração!");
    }
}

}  // namespace

namespace {

// The payment code of an outbound note follows the note's own collection
// kind (a manual invoice names one), before its order's.
TEST_F(NFeTX2, ThePaymentCodeFollowsTheNotesOwnCollectionKind) {
    VendaEmSaoPaulo();
    erp.Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (21091, 'A VISTA', 'AV')");
    erp.Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (21092, 'BANCO', 'CO')");
    const int id = Fatura(21090, {}, {", ID_ESPECIE_COBRANCA", ", 21091"});
    ASSERT_NE(id, 0);
    EXPECT_TRUE(Tem(Montar(id), "TPAG_YA02=01"));  // the order's, the note naming none
    erp.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = 21092 WHERE ID_NOTA_FISCAL = " + std::to_string(id));
    EXPECT_TRUE(Tem(Montar(id), "TPAG_YA02=15"));
}

// An export sale of 14 938,275 kg at R$ 30,00 (R$ 448.148,25) whose titles
// are kept in dollars at 5,4321 on the issue day (5,1 the day before), at
// the condition given (none: one title in cash).
int NFeTX2::VendaEmDolar(const std::string& condicao) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    erp.Script(
        "INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'DOLAR', 'US$');"
        "INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) - 1, 5.1);"
        "INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE), 5.4321)");
    const bool aPrazo = !condicao.empty();
    return Fatura(21501, {},
                  {", CODIGO_CLIENTE, SEQUENCIAL_PORTO" + std::string(aPrazo ? ", SEQUENCIAL_CONDICAO_PAGAMENTO" : ""),
                   ", 21004, 3" + (aPrazo ? ", " + condicao : std::string())},
                  {}, "14938.275", "30");
}

// The invoice's and the duplicatas' values of the note's NF-e text.
std::vector<std::string> NFeTX2::Cobranca(int id) {
    std::vector<std::string> cobranca;
    for (const std::string& s : Montar(id))
        for (const char* campo : {"VORIG_Y04=", "VLIQ_Y06=", "VDUP_Y10="})
            if (s.rfind(campo, 0) == 0) cobranca.push_back(s);
    return cobranca;
}

// A title in dollars is a duplicata in reais at its rate on the issue day,
// as the note's totals are: the invoice's original and net value and the
// duplicata that makes them up agree to the cent.
TEST_F(NFeTX2, ADollarTitleIsADuplicataInReaisAtTheIssueDaysRate) {
    const int id = VendaEmDolar("");
    ASSERT_NE(id, 0);
    // the title kept in dollars, US$ 82.500,00, due in 30 days
    erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2, VALOR = 82500, "
             "DATA_VENCIMENTO = DATA_VENCIMENTO + 30 WHERE SEQUENCIAL_NOTA_SAIDA = (SELECT SEQUENCIAL_NOTA_SAIDA "
             "FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = " + std::to_string(id) + ")");
    EXPECT_EQ(Cobranca(id), (std::vector<std::string>{"VORIG_Y04=448148.25", "VLIQ_Y06=448148.25", "VDUP_Y10=448148.25"}))
        << texto;
    Aceito();
}

// Two titles of US$ 41.250,00 are R$ 224.074,125 each: rounded one by one
// they would make R$ 448.148,26 of duplicatas on an invoice of 448.148,25,
// which the authority refuses. The last takes what the rounding left.
TEST_F(NFeTX2, DollarTitlesAddUpToTheInvoicesNetValue) {
    erp.Script(
        "INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
        "VALUES (21502, '3060', '30/60 DIAS');"
        "INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) "
        "VALUES (21502, 1, 30);"
        "INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) "
        "VALUES (21502, 2, 60)");
    const int id = VendaEmDolar("21502");
    ASSERT_NE(id, 0);
    erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2, VALOR = 41250 WHERE SEQUENCIAL_NOTA_SAIDA = "
             "(SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = " + std::to_string(id) + ")");
    EXPECT_EQ(Cobranca(id), (std::vector<std::string>{"VORIG_Y04=448148.25", "VLIQ_Y06=448148.25",
                                                      "VDUP_Y10=224074.13", "VDUP_Y10=224074.12"}))
        << texto;
    Aceito();
}

// A title added on the note's screen is linked to the note only by its link
// row (the title, the order, the note): a note of 1 000,00 with two such
// titles of 500,00 and none billed goes out with its invoice and both
// duplicatas, the DANFE conference lists both, and a title both billed on
// the note and linked to it counts once.
TEST_F(NFeTX2, TitlesAddedOnTheNotesScreenAreItsDuplicatas) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    const int id = Fatura(21531, {}, {}, {}, "40", "25");
    ASSERT_NE(id, 0);
    const std::string nota =
        Valor("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = " + std::to_string(id));
    erp.Exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = " + nota);
    erp.Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = " + nota);
    for (int t = 1; t <= 2; ++t) {
        const std::string titulo = std::to_string(215310 + t);
        erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, ORIGEM, "
                 "PARCELA, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, SITUACAO) VALUES (" + titulo + ", 1, '" + nota + "-" +
                 std::to_string(t) + "', 'F', " + std::to_string(t) + ", TRUNC(SYSDATE), TRUNC(SYSDATE) + " +
                 std::to_string(30 * t) + ", 500, 'A')");
        erp.Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                 "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (" + titulo + ", " + titulo +
                 ", 21531, " + nota + ")");
    }
    auto cobranca = [&] {
        std::vector<std::string> r;
        for (const std::string& s : Montar(id))
            for (const char* campo : {"VORIG_Y04=", "VLIQ_Y06=", "NDUP_Y08=", "VDUP_Y10="})
                if (s.rfind(campo, 0) == 0) r.push_back(s);
        return r;
    };
    auto conferencia = [&] {
        db::TQuery& q = *f->Q_DanfeConferenciaFatura;
        q.Close();
        q.ParamByName("id_nota_fiscal").SetAsInteger(id);
        q.Open();
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next()) r.push_back(q.FieldByName("NDUP").AsString() + "/" + q.FieldByName("VDUP").AsString());
        q.Close();
        return r;
    };
    const std::vector<std::string> esperada = {"VORIG_Y04=1000.00", "VLIQ_Y06=1000.00", "NDUP_Y08=001",
                                               "VDUP_Y10=500.00",   "NDUP_Y08=002",     "VDUP_Y10=500.00"};
    EXPECT_EQ(cobranca(), esperada) << texto;
    Aceito();
    EXPECT_EQ(conferencia(), (std::vector<std::string>{"001/500", "002/500"}));
    // the first one also billed on the note
    erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = " + nota +
             " WHERE SEQUENCIAL_TITULO_RECEBER = 215311");
    EXPECT_EQ(cobranca(), esperada) << texto;
    EXPECT_EQ(conferencia(), (std::vector<std::string>{"001/500", "002/500"}));
}

// Where the goods leave the country: the order's port, its name cut to the
// layout's 60 characters; a port without its state leaves the note's own
// place of shipment, and with none the NF-e goes without the group.
TEST_F(NFeTX2, ThePlaceOfShipmentIsThePortsCutToTheLayoutOrTheNotesOwn) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    const std::string longo = "TERMINAL DE CONTEINERES DE PARANAGUA TCP AVENIDA PORTUARIAS KM 3 PARANAGUA PARANA BRASIL SUL";
    struct Caso {
        const char* nome;
        std::string porto, uf, localNota, ufNota;
        std::vector<std::string> linhas;
    };
    const std::vector<Caso> casos = {
        {"a port of 92 characters", longo, "'PR'", "NULL", "NULL",
         {"UFSAIDAPAIS_ZA02=PR", "XLOCEXPORTA_ZA03=" + longo.substr(0, 59)}},
        {"the port's before the note's", "PORTO DE PARANAGUA", "'PR'", "'PORTO DE ITAJAI'", "'SC'",
         {"UFSAIDAPAIS_ZA02=PR", "XLOCEXPORTA_ZA03=PORTO DE PARANAGUA"}},
        {"a port without its state: the note's", "PORTO SECO", "NULL", "'PORTO DE ITAJAI'", "'SC'",
         {"UFSAIDAPAIS_ZA02=SC", "XLOCEXPORTA_ZA03=PORTO DE ITAJAI"}},
        {"a port without its state and no place of the note's", "PORTO SECO", "NULL", "NULL", "NULL", {}},
    };
    int romaneio = 21511;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string r = std::to_string(romaneio++);
        erp.Exec("INSERT INTO KORVA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (" + r + ", '" + c.porto + "', " +
                 c.uf + ")");
        const int id = Fatura(std::stoi(r), {}, {", CODIGO_CLIENTE, SEQUENCIAL_PORTO", ", 21004, " + r});
        ASSERT_NE(id, 0);
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET UF_EMBARQUE = " + c.ufNota + ", LOCAL_EMBARQUE = " + c.localNota +
                 " WHERE ID_NOTA_FISCAL = " + std::to_string(id));
        std::vector<std::string> linhas;
        for (const std::string& s : Montar(id))
            for (const char* campo : {"UFSAIDAPAIS_ZA02=", "XLOCEXPORTA_ZA03="})
                if (s.rfind(campo, 0) == 0) linhas.push_back(s);
        EXPECT_EQ(linhas, c.linhas);
        Aceito();
    }
}

// An item's container gives its drawback and export registration but no key
// or quantity; the registration goes only with them, as its group asks, so
// an exported item's NF-e stays one the schema accepts.
TEST_F(NFeTX2, AContainersRegistrationWaitsForTheKeyAndQuantityItsGroupAsks) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    const struct {
        const char* drawback;
        std::vector<std::string> linhas;
    } casos[] = {
        {"'20240000001'", {"NDRAW_I51=20240000001"}},
        {"NULL", {}},
    };
    int romaneio = 21401;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.drawback);
        const int id = Fatura(romaneio, {}, {", CODIGO_CLIENTE, SEQUENCIAL_PORTO", ", 21004, 3"});
        ASSERT_NE(id, 0);
        erp.Exec("INSERT INTO KORVA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, "
                 "NUMERO_DRAWBACK, NUMERO_RE) VALUES (" + std::to_string(romaneio) + ", " + std::to_string(romaneio) +
                 ", " + c.drawback + ", '2024000001')");
        ++romaneio;
        std::vector<std::string> linhas;
        for (const std::string& s : Item(Montar(id), 1))
            for (const char* campo : {"NDRAW_I51=", "NRE_I53=", "CHNFE_I54=", "QEXPORT_I55="})
                if (s.rfind(campo, 0) == 0) linhas.push_back(s);
        EXPECT_EQ(linhas, c.linhas);
        Aceito();
    }
}

// A billed export invoice carries the NF-e of its order item's export record
// (the inbound one of indirect export, the remittance of batch export) in
// the item's group and among its referenced documents alike, since the tax
// service refuses a group's key the note does not refer to.
TEST_F(NFeTX2, ABilledExportRefersToTheNFeOfItsItemsExportRecords) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    const std::string entrada = edoc_test::Chave("35", "2405", "11222333000181", "55", 1, 321, 1, 321);
    TNotaTeste remessa;
    remessa.id = 21601;
    const std::string chaveRemessa = Nota(remessa);
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CHAVE_ACESSO_NFE, SITUACAO) VALUES (21501, '" +
             entrada + "', 'F')");
    const struct {
        const char* categoria;
        const char* registro, *nota;  // the record's inbound or remittance note
        std::string chave;
    } casos[] = {
        {"VENDA_EXPORTACAO_INDIRETA", "SEQUENCIAL_NOTA_ENTRADA", "21501", entrada},
        {"VENDA_EXPORTACAO_LOTE", "SEQUENCIAL_NOTA_SAIDA", "21601", chaveRemessa},
    };
    int romaneio = 21501;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.categoria);
        const std::string r = std::to_string(romaneio++);
        erp.Exec(std::string("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 0, "
                             "VENDA_EXPORTACAO_LOTE = 0, ") + c.categoria + " = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        erp.Exec(std::string("INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, "
                             "SEQUENCIAL_ITEM_PEDIDO, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE, ") +
                 c.registro + ") VALUES (" + r + ", " + r + ", 'M1', 10, '2024000001', " + c.nota + ")");
        const int id = Fatura(romaneio - 1, {}, {", CODIGO_CLIENTE, SEQUENCIAL_PORTO", ", 21004, 3"});
        ASSERT_NE(id, 0);
        // The ERP's billing keeps the order's category on the invoice; the stand-in's leaves it out.
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CATEGORIA = 1 WHERE ID_NOTA_FISCAL = " + std::to_string(id));
        const std::vector<std::string> l = Montar(id);
        EXPECT_EQ(Campos(Item(l, 1), {"CHNFE_I54="}), std::vector<std::string>{"CHNFE_I54=" + c.chave}) << texto;
        EXPECT_EQ(Campos(Referencias(l), {"REFNFE_BA02="}), std::vector<std::string>{"REFNFE_BA02=" + c.chave});
        Aceito();
    }
}

// The card company's CNPJ goes with its state, as the layout pairs them:
// a card company no entity names, and the manager-server screen, which
// leaves the state out, write neither.
TEST_F(NFeTX2, TheCardCompanysCnpjGoesOnlyWithItsState) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    Vigente("2023.004", "1.11");
    CartaoDaRede(21491, "01425787000104");
    TF_eDoc* manager = TelaDoManager();
    const struct {
        const char* nome;
        bool entidade;
        TF_eDoc_Base* tela;
        std::vector<std::string> linhas;
    } casos[] = {
        {"an entity names the card company", true, nullptr, {"CNPJPAG_YA03C=01425787000104", "UFPAG_YA03D=SP"}},
        {"no entity names it", false, nullptr, {}},
        {"the manager-server screen", true, manager, {}},
    };
    int romaneio = 21491;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        erp.Exec("DELETE FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = 21491");
        if (c.entidade)
            erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (21491, 'REDE SA', "
                     "'01.425.787/0001-04', 'SP')");
        const std::string r = std::to_string(romaneio);
        const int id = Fatura(romaneio++, {}, {", ID_ESPECIE_COBRANCA", ", 21491"});
        ASSERT_NE(id, 0);
        erp.Exec("INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
                 "BANDEIRA, CODIGO_AUTORIZACAO) VALUES (" + r + ", " + r + ", 'Visa', 'A1B2')");
        const std::vector<std::string> l = Montar(id, c.tela);
        ASSERT_TRUE(Tem(l, "TBAND_YA06=01")) << "a card sale";
        std::vector<std::string> linhas;
        for (const std::string& s : l)
            for (const char* campo : {"CNPJPAG_YA03C=", "UFPAG_YA03D="})
                if (s.rfind(campo, 0) == 0) linhas.push_back(s);
        EXPECT_EQ(linhas, c.linhas);
        Aceito();
    }
    manager->Free();
}

// The card company's CNPJ typed with its separators goes as its 14 digits,
// on both screens, with the technical note 2020.006 in force or not: the
// schema takes no other card CNPJ.
TEST_F(NFeTX2, TheCardCompanysCnpjTypedWithSeparatorsGoesAsItsDigits) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    CartaoDaRede(21495, "01.425.787/0001-04");
    TF_eDoc* manager = TelaDoManager();
    rtl::TFinally libera([&] { manager->Free(); });
    int romaneio = 21495;
    for (const bool nota : {false, true}) {
        if (nota) Vigente("2020.006", "1.10");
        for (TF_eDoc_Base* tela : {static_cast<TF_eDoc_Base*>(f), static_cast<TF_eDoc_Base*>(manager)}) {
            SCOPED_TRACE(std::string(nota ? "note in force, " : "before the note, ") +
                         (tela == manager ? "manager-server screen" : "native screen"));
            const std::string r = std::to_string(romaneio);
            const int id = Fatura(romaneio++, {}, {", ID_ESPECIE_COBRANCA", ", 21495"});
            ASSERT_NE(id, 0);
            erp.Exec("INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
                     "SEQUENCIAL_PEDIDO, BANDEIRA, CODIGO_AUTORIZACAO) VALUES (" + r + ", " + r + ", 'Visa', 'A1B2')");
            std::vector<std::string> cnpj;
            for (const std::string& s : Montar(id, tela))
                if (s.rfind("CNPJ_YA05=", 0) == 0) cnpj.push_back(s);
            EXPECT_EQ(cnpj, std::vector<std::string>{"CNPJ_YA05=01425787000104"});
            Aceito();
        }
    }
}

// The brand is kept as the acquirer sends it: its own short names give the
// layout's codes as the table's full names do.
TEST_F(NFeTX2, TheAcquirersBrandNamesGiveTheirCardCodes) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    CartaoDaRede(21497, "01425787000104");
    const struct {
        const char* bandeira;
        const char* linha;
    } casos[] = {
        {"Master", "TBAND_YA06=02"},     {"Amex", "TBAND_YA06=03"},       {"Diners", "TBAND_YA06=05"},
        {"MasterCard", "TBAND_YA06=02"}, {"Diners Club", "TBAND_YA06=05"}, {"Elo", "TBAND_YA06=06"},
        {"Aura", "TBAND_YA06=08"},       {"Desconhecida", "TBAND_YA06=99"},
    };
    int romaneio = 21497;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bandeira);
        const std::string r = std::to_string(romaneio);
        const int id = Fatura(romaneio++, {}, {", ID_ESPECIE_COBRANCA", ", 21497"});
        ASSERT_NE(id, 0);
        erp.Exec("INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
                 "BANDEIRA, CODIGO_AUTORIZACAO) VALUES (" + r + ", " + r + ", '" + c.bandeira + "', 'A1B2')");
        EXPECT_EQ(Campos(Montar(id), {"TBAND_YA06="}), std::vector<std::string>{c.linha});
        Aceito();
    }
}

}  // namespace

// The expedition of a weighed product counts its boxes as the weight over
// the box's, fractions kept; the NF-e declares whole volumes, rounded as
// the billing's NF-e text rounds them, so the note is not refused.
TEST_F(NFeTX2, TheVolumeCountIsAWholeNumberWhenTheExpeditionCountedFractionalBoxes) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    struct Caso {
        const char* expedido;
        const char* linha;
    };
    int romaneio = 21401;
    for (const Caso& c : {Caso{"8.13", "QVOL_X27=8"}, Caso{"8.5", "QVOL_X27=9"}, Caso{"2", "QVOL_X27=2"}}) {
        SCOPED_TRACE(c.expedido);
        const int id = Fatura(romaneio++, {}, {}, {}, "100", "30", c.expedido);
        ASSERT_NE(id, 0);
        std::vector<std::string> volumes;
        for (const std::string& s : Montar(id))
            if (s.rfind("QVOL_X27=", 0) == 0) volumes.push_back(s);
        EXPECT_EQ(volumes, std::vector<std::string>{c.linha});
        Aceito();
    }
}

// In an installation that invoices in boxes a box count of four decimals
// at the box's price can miss the item's value by more than the cent the
// tax service tolerates; the box price is then the value over the count,
// to the ten decimals the layout takes, and is kept wherever it meets it.
TEST_F(NFeTX2, ABoxItemsPriceMeetsTheItemsValueTheRoundedBoxCountWouldMiss) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    erp.Exec("INSERT INTO KORVA.PARAMETERS (NAME) VALUES ('TRUSMEL')");
    const struct {
        const char *peso, *embalagem, *preco;
        std::vector<std::string> linhas;
    } casos[] = {
        // 8.3753 x 480 = 4020.14 against 4020.12
        {"100.503", "12", "40", {"QCOM_I10=8.3753", "VUNCOM_I10A=479.9971344310", "VPROD_I11=4020.12"}},
        // 1.0833 x 480 = 519.98 against 520.00
        {"13", "12", "40", {"QCOM_I10=1.0833", "VUNCOM_I10A=480.0147696852", "VPROD_I11=520.00"}},
        // 1.1667 x 539.40 = 629.32 against 629.30
        {"7", "6", "89.9", {"QCOM_I10=1.1667", "VUNCOM_I10A=539.3845890117", "VPROD_I11=629.30"}},
        // a cent apart, as the service tolerates: the box price
        {"100.503", "12", "25", {"QCOM_I10=8.3753", "VUNCOM_I10A=300.0000000000", "VPROD_I11=2512.58"}},
        {"120", "12", "40", {"QCOM_I10=10.0000", "VUNCOM_I10A=480.0000000000", "VPROD_I11=4800.00"}},
    };
    int romaneio = 21601;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.peso) + " / " + c.embalagem + " at " + c.preco);
        erp.Exec(std::string("UPDATE KORVA_VEN.PRODUTO SET APURACAO_QUANTIDADE_EXPEDIDA = 1, QUANTIDADE_EMBALAGEM = ") +
                 c.embalagem + " WHERE SEQUENCIAL_PRODUTO = 1");
        const int id = Fatura(romaneio++, {}, {}, {}, c.peso, c.preco);
        ASSERT_NE(id, 0);
        const std::vector<std::string> item = Item(Montar(id), 1);
        ASSERT_TRUE(Tem(item, "UCOM_I09=CX"));
        EXPECT_EQ(Campos(item, {"QCOM_I10=", "VUNCOM_I10A=", "VPROD_I11="}), c.linhas);
        // the taxable quantity and price stay the kilos and their price
        EXPECT_TRUE(Tem(item, "QTRIB_I14=" + Valor(std::string("SELECT TO_CHAR(") + c.peso + ", 'FM99999999990.0000') FROM DUAL")));
        EXPECT_TRUE(Tem(item, "VUNTRIB_I14A=" + Valor(std::string("SELECT TO_CHAR(") + c.preco +
                                                      ", 'FM99999999990.0000000000') FROM DUAL")));
        Aceito();
    }
}

// The item's GTINs: the commercial one is the box's DUN-14, else the
// EAN, and the taxable one the EAN, each trimmed and only when it is a
// GTIN (check digit and GS1 prefix); the tax service takes a commercial GTIN only beside a
// taxable one, so an item without a valid EAN goes "SEM GTIN" in both. In
// the installation that invoices in boxes the commercial GTIN is the
// product's GTIN-14 for the company.
TEST_F(NFeTX2, TheItemsGtinsAreValidTrimmedAndCommercialOnlyBesideATaxableOne) {
    VendaEmSaoPaulo();
    erp.Script("INSERT INTO KORVA.PARAMETERS (NAME) VALUES ('TRUSMEL');"
               "UPDATE KORVA_VEN.PRODUTO SET APURACAO_QUANTIDADE_EXPEDIDA = 1, QUANTIDADE_EMBALAGEM = 10 "
               "WHERE SEQUENCIAL_PRODUTO = 1");
    struct Caso {
        const char* nome;
        const char *ean, *dun14;
        const char* ean14;  // the product's GTIN-14 of the company, for a box item
        std::vector<std::string> linhas;
    };
    const char* semGtin[] = {"CEAN_I03=SEM GTIN", "CEANTRIB_I12=SEM GTIN"};
    const std::vector<Caso> casos = {
        {"a DUN-14 without an EAN", "NULL", "'17891234000016'", nullptr, {semGtin[0], semGtin[1]}},
        {"a DUN-14 and an EAN", "'7891234000019'", "'17891234000016'", nullptr,
         {"CEAN_I03=17891234000016", "CEANTRIB_I12=7891234000019"}},
        {"an EAN with a trailing blank", "'7891234000019 '", "NULL", nullptr,
         {"CEAN_I03=7891234000019", "CEANTRIB_I12=7891234000019"}},
        {"a DUN-14 of a wrong check digit", "'7891234000019'", "'17891234000010'", nullptr,
         {"CEAN_I03=7891234000019", "CEANTRIB_I12=7891234000019"}},
        {"an EAN of a wrong check digit", "'7891234000010'", "NULL", nullptr, {semGtin[0], semGtin[1]}},
        // no GS1 prefix a trade item takes, however sound the check digit
        {"an EAN of zeros", "'0000000000000'", "NULL", nullptr, {semGtin[0], semGtin[1]}},
        {"a scale label's code", "'2000010000005'", "NULL", nullptr, {semGtin[0], semGtin[1]}},
        {"a DUN-14 of zeros and an EAN", "'7891234000019'", "'00000000000000'", nullptr,
         {"CEAN_I03=7891234000019", "CEANTRIB_I12=7891234000019"}},
        {"a coupon's code", "'9810000000006'", "NULL", nullptr, {semGtin[0], semGtin[1]}},
        {"a scale label's code in 14 digits and an EAN", "'7891234000019'", "'02000010000005'", nullptr,
         {"CEAN_I03=7891234000019", "CEANTRIB_I12=7891234000019"}},
        {"a box without an EAN", "NULL", "NULL", "17891234000016", {semGtin[0], semGtin[1]}},
        {"a box with an EAN", "'7891234000019'", "NULL", "17891234000016",
         {"CEAN_I03=17891234000016", "CEANTRIB_I12=7891234000019"}},
        {"a box without a GTIN-14 and an EAN of a wrong check digit", "'7891234000010'", "NULL", "",
         {semGtin[0], semGtin[1]}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NotaNova();
        erp.Exec("DELETE FROM KORVA_VEN.PRODUTO_EAN");
        if (c.ean14 && *c.ean14)
            erp.Exec(std::string("INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, CODIGO_EAN, "
                                 "PADRAO, NATUREZA) VALUES (1, 1, '") + c.ean14 + "', '14', 'P')");
        erp.Exec(std::string("UPDATE KORVA_NFE.ITEM_NOTA SET EAN = ") + c.ean + ", DUN14 = " + c.dun14 +
                 ", SEQUENCIAL_PRODUTO = " + (c.ean14 ? "1" : "NULL") + " WHERE ID_ITEM_NOTA = 210001");
        const auto i = Item(Montar(TNotaTeste().id), 1);
        ASSERT_EQ(Tem(i, "UCOM_I09=CX"), c.ean14 != nullptr);
        EXPECT_EQ(Campos(i, {"CEAN_I03=", "CEANTRIB_I12="}), c.linhas);
        Aceito();
    }
}

// Under the technical note 2020.006 (1.20) the tax service asks code 99
// ("others") for its description: the note's own, else the name the
// payment-means table gives the code, on a note without a payment code or
// a card sale whose code is 99. Before the note, or with another code, the
// description is the note's own as before.
TEST_F(NFeTX2, PaymentCode99GoesWithItsDescriptionOnceTheTechnicalNoteAsksIt) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    CartaoDaRede(21701, "01425787000104");
    const struct {
        const char* nome;
        bool vigente, cartao;
        const char* nota;  // the note's own columns
        std::vector<std::string> linhas;
    } casos[] = {
        {"an outbound note of no collection kind", true, false, "", {"TPAG_YA02=99", "XPAG_YA02A=Outros"}},
        {"an inbound note without its code", true, false, "TIPO_DOCUMENTO = 0",
         {"TPAG_YA02=99", "XPAG_YA02A=Outros"}},
        {"the note's own description", true, false, "DESC_MEIO_PAGAMENTO_SEFAZ = 'PERMUTA'",
         {"TPAG_YA02=99", "XPAG_YA02A=PERMUTA"}},
        {"a card sale of code 99", true, true, "FORMA_PGTO_SEFAZ = '99'", {"TPAG_YA02=99", "XPAG_YA02A=Outros"}},
        {"a card sale of its own code", true, true, "", {"TPAG_YA02=03"}},
        {"another code", true, false, "FORMA_PGTO_SEFAZ = '15'", {"TPAG_YA02=15"}},
        {"before the note", false, false, "", {"TPAG_YA02=99"}},
    };
    int romaneio = 21701;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        erp.Exec("DELETE FROM KORVA_PDV.NOTA_TECNICA_VIGENCIA");
        if (c.vigente) Vigente("2020.006", "1.20");
        const int id = Faturada(romaneio++, c.cartao ? 21701 : 0);
        ASSERT_NE(id, 0);
        if (*c.nota)
            erp.Exec(std::string("UPDATE KORVA_NFE.NOTA_FISCAL SET ") + c.nota + " WHERE ID_NOTA_FISCAL = " +
                     std::to_string(id));
        EXPECT_EQ(Campos(Montar(id), {"TPAG_YA02=", "XPAG_YA02A="}), c.linhas);
        Aceito();
    }
}

// An adjustment or a return pays nothing, whatever code its note stores:
// the tax service takes only "no payment" (90) from them, card sales
// included. A complement of a stored code other than 90 pays its total, as
// a normal note does, the service refusing payments below the note's total.
TEST_F(NFeTX2, TheNotesPurposeDecidesWhatItPays) {
    VendaEmSaoPaulo();
    ParaOEsquema();
    CartaoDaRede(21801, "01425787000104");
    const struct {
        const char* nome;
        const char* finalidade;
        const char* forma;
        bool cartao;
        const char* tPag;
        bool total;  // else 0.00
    } casos[] = {
        {"a return of a stored code", "4", "'15'", false, "90", false},
        {"an adjustment of a stored code", "3", "'15'", false, "90", false},
        {"a return without a code", "4", "NULL", false, "90", false},
        {"a return of a card sale", "4", "NULL", true, "90", false},
        {"a return stored with the card code", "4", "'03'", false, "90", false},
        {"a complement of a stored code", "2", "'15'", false, "15", true},
        {"a complement of code 90", "2", "'90'", false, "90", false},
        {"a complement without a code", "2", "NULL", false, "90", false},
        {"a complement of a card sale", "2", "NULL", true, "03", true},
        {"a normal note of a stored code", "1", "'15'", false, "15", true},
    };
    int romaneio = 21801;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int id = Faturada(romaneio++, c.cartao ? 21801 : 0);
        ASSERT_NE(id, 0);
        erp.Exec(std::string("UPDATE KORVA_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = ") + c.finalidade +
                 ", FORMA_PGTO_SEFAZ = " + c.forma + " WHERE ID_NOTA_FISCAL = " + std::to_string(id));
        const std::string vPag =
            c.total ? Valor("SELECT TO_CHAR(VALOR_TOTAL, 'FM999999999999990.00') FROM KORVA_NFE.NOTA_FISCAL "
                            "WHERE ID_NOTA_FISCAL = " + std::to_string(id))
                    : "0.00";
        const std::vector<std::string> l = Montar(id);
        EXPECT_EQ(Campos(l, {"TPAG_YA02=", "VPAG_YA03="}),
                  (std::vector<std::string>{std::string("TPAG_YA02=") + c.tPag, "VPAG_YA03=" + vPag}));
        // the card's own fields only where the card pays
        EXPECT_EQ(Tem(l, "TBAND_YA06="), c.cartao && c.total);
        EXPECT_EQ(Tem(l, "TPINTEGRA_YA04A=") || Tem(l, "TPINTEGRA_YA04a="), std::string(c.tPag) == "03");
        Aceito();
    }
}
