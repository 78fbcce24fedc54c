// Billing a loading list: the billing procedure's invoices, items, boxes,
// taxes, titles and NF-e records; the workspace's last checks, the weight
// tolerance, the one transaction that leaves nothing when a step fails, the
// per-list billing of a meat plant's group with the chosen date, the
// renumbering of the titles, and the release of a weight divergence with
// the superiors' e-mail.
#include <algorithm>
#include <cmath>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ServidorSmtp.h"
#include "TextoNFeDaNota.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "billing/U_PesagemJustificativaDivergenciaCarregamento.h"
#include "billing/U_VerificaPeso.h"
#include "billing/detail/PedidoFrete.h"
#include "db/Database.h"
#include "db/Query.h"
#include "EdocFixtures.h"
#include "edoc/Components.h"
#include "expedition/U_Verifica_Senha.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "fiscal/PastaDoTeste.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/Aberturas.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Fretes.h"
#include "rtl/Base64.h"
#include "rtl/Classes.h"
#include "rtl/Files.h"
#include "rtl/Finally.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "WorkspaceNoRomaneio.h"

namespace faturar_test {

std::string N(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

double D(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }
std::string S(const rtl::Variant& v) { return v.IsNullOrEmpty() ? std::string() : v.AsString(); }

// A mail as read: the subject's RFC 2047 words and the quoted-printable
// text decoded.
std::string Assunto(const std::string& dados) {
    size_t p = dados.find("Subject: ");
    if (p == std::string::npos) return "";
    std::string linha;
    for (p += 9; p < dados.size() && !(dados.compare(p, 2, "\r\n") == 0 && dados[p + 2] != ' ' && dados[p + 2] != '\t');
         ++p)
        linha += dados[p];
    std::string r;
    for (size_t i = 0; (i = linha.find("=?UTF-8?B?", i)) != std::string::npos;) {
        const size_t fim = linha.find("?=", i + 10);
        const std::vector<uint8_t> b = rtl::DecodeBase64(linha.substr(i + 10, fim - i - 10));
        r.append(b.begin(), b.end());
        i = fim + 2;
    }
    return r.empty() ? linha : r;
}
std::string Texto(const std::string& dados) {
    std::string r;
    for (size_t i = 0; i < dados.size(); ++i) {
        if (dados[i] == '=' && dados.compare(i + 1, 2, "\r\n") == 0) {
            i += 2;
        } else if (dados[i] == '=' && i + 2 < dados.size() && std::isxdigit(static_cast<unsigned char>(dados[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(dados[i + 2]))) {
            r += static_cast<char>(std::stoi(dados.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            r += dados[i];
        }
    }
    return r;
}

// The lines of the mail's text part as a reader sees them: the encoded
// body's soft breaks joined and its hard breaks (CRLF, the only ones MIME
// has) apart, each line then decoded. A CR or LF that was encoded stays
// inside its line.
std::vector<std::string> LinhasDoTexto(const std::string& dados) {
    const size_t parte = dados.find("Content-Type: text/plain");
    if (parte == std::string::npos) return {};
    const size_t inicio = dados.find("\r\n\r\n", parte) + 4;
    const std::string corpo = rtl::StringReplace(dados.substr(inicio, dados.find("\r\n--", inicio) - inicio), "=\r\n", "",
                                                 rtl::rfReplaceAll);
    std::vector<std::string> r;
    for (size_t p = 0; p <= corpo.size();) {
        const size_t fim = std::min(corpo.find("\r\n", p), corpo.size());
        r.push_back(Texto(corpo.substr(p, fim - p)));
        p = fim + 2;
    }
    return r;
}

// Company 1 is a meat plant (FRIG), company 2 not (AGRI); both issue NF-e
// in production, species NFE series 1, tolerance +50 / -30 kg. Customer 1
// buys in Paraná (region 1: CST 000, CFOP 5101, 12 %), customer 2 in São
// Paulo (region 2: CST 010, CFOP 6401, 12 %, substitution 30 % margin at
// 18 %). Condition 1 is 30/60/90 days, condition 2 cash.
class Faturar : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 55, 'BRASIL')");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, ID_PAIS, CGC, UF) "
             "VALUES (1, 'FRIGORIFICO UM', 'FRIG', 1, '99.888.777/0001-66', 'PR')");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, ID_PAIS, CGC, UF) "
             "VALUES (2, 'AGRO DOIS', 'AGRI', 1, '99.888.777/0002-47', 'PR')");
        for (int e : {1, 2})
            Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, TIPO_NOME_CLIENTE, "
                 "VALIDAR_TIPO_FRETE_ROMANEIO, VERSAO_XML_NFE, CALCULA_FRETE_AUTOMATICO, FECHAMENTO_FRETE_FATURAMENTO, "
                 "ATIVAR_CONTROLE_DT_FATURAMENTO, EXPEDICAO_MANUAL_SIMPLIFICADA, UTILIZA_NFE, "
                 "IDENTIFICACAO_AMBIENTE_NFE, ESPECIE, SERIE, PESO_MAXIMO_BALANCAO, PESO_MINIMO_BALANCAO, "
                 "DESABILITAR_PESAGEM_BALANCAO, INCLUIR_LINHA_DIGITAVEL_DANFE, DISTRIBUICAO_DOVOZEDA) VALUES (" +
                 N(e) + ", 0, 'R', 0, '4.00', 0, 0, 0, 0, 1, 1, 'NFE', '1', 50, 30, 0, 0, 'M')");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO, MASCARA_CNPJ, CONTROLA_FORMULARIO) "
             "VALUES ('R', '99.999.999/9999-99', 0)");
        Exec("INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (1, 'FOB')");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (90, 'OPERADOR', 'KORVA')");
        Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('PR', 'PARANA', '1')");
        Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', '2')");
        for (int c : {1, 2}) {
            Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (" + N(c) + ", " +
                 N(700 + c) + ", 'CLIENTE " + N(c) + "', 1)");
            Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF) VALUES (" + N(c) +
                 ", 'MERCADO " + N(c) + "', " + N(c) + ", '" + (c == 1 ? "PR" : "SP") + "')");
        }
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) "
             "VALUES (1, 'VENDA', 'V')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "SEQUENCIAL_GRUPO_ICMS) VALUES (1, 101, 'PICANHA', 'KG', 1)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "SEQUENCIAL_GRUPO_ICMS) VALUES (2, 102, 'CAIXA DE HAMBURGUER', 'CX', 1)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) "
             "VALUES (3, 103, 'SEBO SEM GRUPO', 'KG')");
        Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
             "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 1, '000', 5101, 12)");
        Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
             "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA, MVA_SUBSTITUICAO, ALIQUOTA_SUBSTITUICAO) "
             "VALUES (1, 1, 2, '010', 6401, 12, 30, 18)");
        Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
             "DESCRICAO) VALUES (1, '30/60/90', '30/60/90 DIAS')");
        Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
             "DESCRICAO) VALUES (2, 'AV', 'A VISTA')");
        for (int p : {1, 2, 3})
            Exec("INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, "
                 "QUANTIDADE_DIAS) VALUES (1, " + N(p) + ", " + N(30 * p) + ")");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'CARTEIRA', 'CA')");
    }
    void TearDown() override {
        if (f) f->Free();
        ErpTest::TearDown();
    }

    void Romaneio(int seq, int empresa = 1, int mestre = 0, int pesagem = 0) {
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
             "CODIGO_MODALIDADE_FRETE, LOCAL_EXPEDICAO, SEQUENCIAL_ROMANEIO_MESTRE, ID_PESAGEM) VALUES (" +
             N(seq) + ", " + N(empresa) +
             ", TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 1, 'N', " +
             (mestre ? N(mestre) : "NULL") + ", " + (pesagem ? N(pesagem) : "NULL") + ")");
    }
    void Pedido(int seq, int romaneio, int cliente = 1, const char* situacao = "A", int condicao = 1,
                int empresa = 1) {
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (" +
             N(seq) + ", " + N(seq) + ", " + N(empresa) + ", " + N(cliente) +
             ", 1, TO_DATE('02/03/2026','DD/MM/YYYY'), '" + situacao + "', 1, " + N(romaneio) + ", " + N(condicao) +
             ", 55, 1)");
    }
    // An order item: `caixas` boxes weighing `peso` kg net and `bruto` kg
    // gross, at `preco` a kilogram ("P") or a box ("U").
    void Item(int seq, int pedido, int produto, double caixas, double peso, double bruto, double preco,
              const char* tipo = "P") {
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, QUANTIDADE_FATURAR, "
             "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO, CANCELADO) VALUES (" +
             N(seq) + ", " + N(pedido) + ", " + N(produto) + ", " + N(caixas) + ", " + N(caixas) + ", " + N(peso) +
             ", " + N(bruto) + ", " + N(peso) + ", " + N(preco) + ", '" + tipo + "', 'B', 1, 0)");
    }
    // One weighed box for each order item, of the given weight, keyed by the item.
    void UmaCaixaPorItem(std::initializer_list<std::pair<int, double>> caixas) {
        for (auto [k, peso] : caixas)
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, "
                 "NUMERO_CAIXA) VALUES (" + N(k) + ", " + N(k) + ", " + N(900 + k) + ", " + N(peso) + ", 1)");
    }
    int TelasDePeso(const std::string& ajuste);
    // The truck weighed `liquido` kg net (gross 10000 over its tare).
    void Pesagem(int id, double liquido) {
        Exec("INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, DATA_CRIACAO, TARA, PESO_BRUTO, PESO_LIQUIDO, "
             "PLACA) VALUES (" + N(id) + ", 1, TO_DATE('02/03/2026','DD/MM/YYYY'), " + N(10000 - liquido) +
             ", 10000, " + N(liquido) + ", 'ABC1D23')");
    }

    // Company 2 controls its billing date: it opened 04/01/2027 in the
    // evening, and the clock stands at 00:30 of the next day.
    void DiaDeFaturamentoAbertoAposAMeiaNoite() {
        Exec("UPDATE KORVA_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 2");
        rtl::FixClock(rtl::EncodeDateTime(2027, 1, 4, 18, 0, 0, 0));
        Exec("BEGIN KORVA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO(2, SYSDATE); END;");
        rtl::FixClock(rtl::EncodeDateTime(2027, 1, 5, 0, 30, 0, 0));
    }
    // The workspace on screen, standing on the loading list.
    void Abre(int romaneio) {
        if (!f) {
            vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
            f = F_Faturamento;
            f->Show();
        }
        billing_test::WorkspaceNoRomaneio(f, romaneio);
    }
    // Bills the loading list from the workspace as the user would.
    void Fatura(int romaneio) {
        Abre(romaneio);
        erp.Ui().Act([&] { f->faturar(); });
    }
    // The rows of each table, as "n/n/...".
    static std::string Contagens(std::initializer_list<const char*> tabelas) {
        std::string r;
        for (const char* t : tabelas)
            r += std::string(r.empty() ? "SELECT " : " || '/' || ") + "(SELECT COUNT(*) FROM " + t + ")";
        return r + " FROM DUAL";
    }
    double Notas(int romaneio) {
        return D(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = " + N(romaneio)));
    }
    // Every row the billing writes, over all invoices.
    double Gravado() {
        return D(Scalar("SELECT (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA) + (SELECT COUNT(*) FROM "
                        "KORVA_VEN.ITEM_SAIDA_PRODUTO) + (SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE) + "
                        "(SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA) + (SELECT COUNT(*) FROM "
                        "KORVA_FIN.TITULO_RECEBER) + (SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL) + (SELECT COUNT(*) "
                        "FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'F') FROM DUAL"));
    }

    // The towns of the manifests' tests, and the customers' in them:
    // customer 1 in Curitiba, customer 2 in Campinas, so that their NF-e go
    // unloaded there.
    void CidadesDosClientes() {
        const struct {
            int id;
            const char *nome, *uf;
            int ibge;
        } cidades[] = {{1, "CURITIBA", "PR", 4106902},       {2, "CAMPINAS", "SP", 3509502},
                       {3, "BELO HORIZONTE", "MG", 3106200}, {4, "RIO DE JANEIRO", "RJ", 3304557},
                       {5, "SALVADOR", "BA", 2927408}};
        for (const auto& c : cidades)
            Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (" + N(c.id) +
                 ", '" + c.nome + "', '" + c.uf + "', " + N(c.ibge) + ")");
        Exec("UPDATE KORVA_FIN.CLIENTE SET CIDADE = 'CURITIBA' WHERE CODIGO_CLIENTE = 1");
        Exec("UPDATE KORVA_FIN.CLIENTE SET CIDADE = 'CAMPINAS' WHERE CODIGO_CLIENTE = 2");
    }
    // Company 1 as the issuer of its own loads' manifests, with what their
    // MDF-e carries of it: the certificate's CNPJ, its state's code, state
    // registration and address in Curitiba (the loading town), the tax
    // parameters, and a driver for the lists. The customers' towns are
    // registered.
    void EmiteManifestos() {
        Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET CGC = '12.345.678/0001-90', INSCRICAO_ESTADUAL = '9012345678', "
                         "NOME_FANTASIA = 'FRIGO UM', ENDERECO = 'RODOVIA BR 277', NUMERO = 'KM 5', BAIRRO = 'CIC', "
                         "CODIGO_MUNICIPIO = '4106902', CIDADE = 'CURITIBA', CEP = '81000-000' WHERE CODIGO_EMPRESA = 1"));
        Exec("UPDATE KORVA_MAT.ESTADO SET CODIGO_ORGAO_SEFAZ = '41' WHERE UF = 'PR'");
        Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, CPF_CNPJ) "
             "VALUES (91, 791, 'JOSE DA SILVA', 1, '987.654.321-00')");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (91, 'JOSE DA SILVA', 91)");
        CidadesDosClientes();
        for (const char* uf : {"MG", "RJ", "BA"})
            Exec(std::string("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('") + uf + "', '" + uf +
                 "', '2')");
    }
    // A list of company 1 with its truck's plate (else ABC1D23), seal and
    // driver and the load's columns `carga` sets, one order (one invoice)
    // for each customer given, billed, and the manifest the billing
    // generates for it.
    void ListaComManifesto(int romaneio, const std::vector<int>& clientes, const std::string& carga = "") {
        Romaneio(romaneio);
        Exec("UPDATE KORVA_VEN.ROMANEIO SET PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'PR', NUMERO_LACRE = 'L1', "
             "CODIGO_MOTORISTA = 91 WHERE SEQUENCIAL_ROMANEIO = " + N(romaneio));
        if (!carga.empty()) Exec("UPDATE KORVA_VEN.ROMANEIO SET " + carga + " WHERE SEQUENCIAL_ROMANEIO = " + N(romaneio));
        int k = 0;
        for (int c : clientes) {
            ++k;
            Pedido(romaneio * 10 + k, romaneio, c);
            Item(romaneio * 100 + k, romaneio * 10 + k, 1, 2, 10 * k, 10.6 * k, 8.5);
        }
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + N(romaneio) + "); END;");
        Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(" + N(romaneio) + ", 1); END;");
    }
    // The manifest's MDF-e text as the manager builds it.
    std::shared_ptr<rtl::TStringList> TextoDoManifesto(double id) {
        auto* gerenciador = new TF_eDoc(nullptr);
        rtl::TFinally libera([&] { gerenciador->Free(); });
        TMDFe mdfe;
        mdfe.id_mdfe = id;
        gerenciador->montarTX2MDFe(mdfe, 1);
        return mdfe.MDFe;
    }
    // The manifest's MDF-e as the manager sends it: its text converted and
    // signed by the fiscal component, which validates it against the
    // official MDF-e schemas and its road modal's; a refusal fails the test.
    std::string XmlDoManifesto(double id) {
        const auto texto = TextoDoManifesto(id);
        edoc::TspdMDFe spd;
        edoc_test::Configurar(spd);
        // The test certificate is made today, after the date the tests are fixed at.
        rtl::SetClock({});
        rtl::TFinally data([] { rtl::FixClock(testsupport::FixedNow()); });
        try {
            return spd.AssinarMDFe(spd.ConverterTx2ParaXml("Formato=tx2\r\n" + texto->Text()));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "MDF-e " << id << ": " << e.what();
            return "";
        }
    }

    // The lines of the NF-e text the manager builds for the invoice.
    std::vector<std::string> TextoDaNFe(int nota) {
        auto* gerenciador = new TF_eDoc(nullptr);
        rtl::TFinally libera([&] { gerenciador->Free(); });
        TNFe nfe;
        nfe.id_nota = Scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " + N(nota))
                          .AsInteger();
        gerenciador->montarTX2NFe(nfe);
        std::vector<std::string> r;
        for (int i = 0; i < nfe.NFe->Count(); ++i) r.push_back(nfe.NFe->Strings(i));
        return r;
    }
    // The value of `campo` in a text (its names upper-cased), "(none)"
    // without one.
    static std::string Campo(const std::vector<std::string>& linhas, const std::string& campo) {
        const std::string nome = rtl::UpperCase(campo) + "=";
        for (const std::string& l : linhas)
            if (l.rfind(nome, 0) == 0) return l.substr(nome.size());
        return "(none)";
    }

    TF_Faturamento* f = nullptr;
};

// ---- the billing procedure ----------------------------------------------------------------

TEST_F(Faturar, BillingProcedureWritesInvoicesOfTheApprovedOrdersWithTaxesTitlesAndNFe) {
    Romaneio(1);
    Pedido(10, 1);                      // Paraná, 30/60/90
    Item(100, 10, 1, 2, 10, 10.6, 8.5);  // 85.00 by weight
    Item(101, 10, 2, 3, 6, 6.3, 5, "U");  // 15.00 by the box
    for (int k : {1, 2})
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, "
             "NUMERO_CAIXA) VALUES (" + N(k) + ", 100, " + N(900 + k) + ", 5, " + N(k) + ")");
    Pedido(11, 1, 1, "E");  // pending: not billed
    Item(110, 11, 1, 1, 4, 4.2, 8.5);
    Pedido(12, 1, 2, "A", 2);  // São Paulo, cash, with substitution
    Item(120, 12, 1, 4, 20, 21, 10);
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CODIGO_EMPRESA, SERIE) "
         "VALUES (1, 41, 1, '1')");  // the series' last number
    Exec("INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (7, '55')");

    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1, TO_DATE('05/03/2026','DD/MM/YYYY')); END;");

    const auto notas = Rows(
        "SELECT SEQUENCIAL_PEDIDO, NOTA_SAIDA, ESPECIE, SERIE, ORIGEM, SITUACAO, CODIGO_CLIENTE, "
        "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY'), TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES, PESO_LIQUIDO, "
        "PESO_BRUTO, CODIGO_NATUREZA_OPERACAO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_NOTA_SAIDA "
        "FROM KORVA_MAT.NOTA_SAIDA ORDER BY SEQUENCIAL_PEDIDO");
    ASSERT_EQ(notas.size(), 2u);
    struct Esperado {
        double pedido, numero;
        double cliente;
        double produtos, total, volumes, liquido, bruto, cfop;
    };
    // São Paulo: ST base 260.00 at 18 % = 46.80 less the own 24.00.
    const Esperado esperado[] = {{10, 42, 1, 100, 100, 5, 16, 16.9, 5101}, {12, 43, 2, 200, 222.8, 4, 20, 21, 6401}};
    for (size_t k = 0; k < 2; ++k) {
        const auto& n = notas[k];
        const Esperado& e = esperado[k];
        SCOPED_TRACE(e.pedido);
        EXPECT_EQ(D(n[0]), e.pedido);
        EXPECT_EQ(D(n[1]), e.numero);
        EXPECT_EQ(S(n[2]), "NFE");
        EXPECT_EQ(S(n[3]), "1");
        EXPECT_EQ(S(n[4]) + S(n[5]), "AG");
        EXPECT_EQ(D(n[6]), e.cliente);
        EXPECT_EQ(S(n[7]), "05/03/2026");
        EXPECT_DOUBLE_EQ(D(n[8]), e.produtos);
        EXPECT_DOUBLE_EQ(D(n[9]), e.total);
        EXPECT_DOUBLE_EQ(D(n[10]), e.volumes);
        EXPECT_DOUBLE_EQ(D(n[11]), e.liquido);
        EXPECT_DOUBLE_EQ(D(n[12]), e.bruto);
        EXPECT_EQ(D(n[13]), e.cfop);
    }
    const std::string primeira = S(notas[0][15]), segunda = S(notas[1][15]);

    EXPECT_EQ(Rows("SELECT SEQUENCIAL_ITEM_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL, "
                   "(SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
                   "  WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) "
                   "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I ORDER BY SEQUENCIAL_ITEM_PEDIDO"),
              (testsupport::RowSet{{100.0, "000", 5101.0, 85.0, 2.0},
                                   {101.0, "000", 5101.0, 15.0, 0.0},
                                   {120.0, "010", 6401.0, 200.0, 0.0}}));
    EXPECT_EQ(Rows("SELECT CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, "
                   "ALIQUOTA, IMPOSTO_DEBITADO FROM KORVA_FIS.TRIBUTACAO_SAIDA ORDER BY SEQUENCIAL_NOTA_SAIDA, "
                   "CODIGO_TIPO_TRIBUTACAO"),
              (testsupport::RowSet{{1.0, 1.0, 5101.0, 100.0, 12.0, 12.0},
                                   {1.0, 1.0, 6401.0, 200.0, 12.0, 24.0},
                                   {1.0, 5.0, 6401.0, 260.0, 18.0, 22.8}}));

    // 100.00 in three: the last instalment takes the cent the rounding left.
    EXPECT_EQ(Rows("SELECT T.NUMERO_TITULO, T.VALOR, TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY'), T.CODIGO_REPRESENTANTE, "
                   "T.ID_ESPECIE_COBRANCA, RT.SEQUENCIAL_PEDIDO FROM KORVA_FIN.TITULO_RECEBER T, "
                   "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT WHERE RT.SEQUENCIAL_TITULO_RECEBER = "
                   "T.SEQUENCIAL_TITULO_RECEBER AND RT.SEQUENCIAL_NOTA_SAIDA = " + primeira +
                   " ORDER BY T.PARCELA"),
              (testsupport::RowSet{{"42-1", 33.33, "04/04/2026", 55.0, 1.0, 10.0},
                                   {"42-2", 33.33, "04/05/2026", 55.0, 1.0, 10.0},
                                   {"42-3", 33.34, "03/06/2026", 55.0, 1.0, 10.0}}));
    EXPECT_EQ(Rows("SELECT T.NUMERO_TITULO, T.VALOR FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_NOTA_SAIDA = " +
                   segunda),
              (testsupport::RowSet{{"43-1", 222.8}}));

    EXPECT_EQ(Rows("SELECT F.NUMERO_DOCUMENTO, F.SITUACAO, F.VALOR_TOTAL FROM KORVA_NFE.NOTA_FISCAL F, "
                   "KORVA_MAT.NOTA_SAIDA N WHERE N.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL ORDER BY 1"),
              (testsupport::RowSet{{42.0, "D", 100.0}, {43.0, "D", 222.8}}));
    // The e-Doc manager's "Mod." comes from the record's EFD model row.
    EXPECT_EQ(Rows("SELECT F.NUMERO_DOCUMENTO, F.MODELO, M.CODIGO FROM KORVA_NFE.NOTA_FISCAL F, "
                   "KORVA_MAT.NOTA_SAIDA N, KORVA_FIS.MODELO_DOCUMENTO_EFD M WHERE N.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL "
                   "AND M.ID_MODELO_DOCUMENTO_EFD(+) = F.ID_MODELO_DOCUMENTO_EFD ORDER BY 1"),
              (testsupport::RowSet{{42.0, "55", "55"}, {43.0, "55", "55"}}));
    EXPECT_EQ(Rows("SELECT SEQUENCIAL_PEDIDO, SITUACAO, TO_CHAR(DATA_FATURAMENTO, 'DD/MM/YYYY') FROM KORVA_VEN.PEDIDO "
                   "ORDER BY 1"),
              (testsupport::RowSet{{10, "F", "05/03/2026"}, {11, "E", rtl::Variant::Null()}, {12, "F", "05/03/2026"}}));

    // Billed once: nothing is left to bill.
    try {
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
        ADD_FAILURE() << "billed twice";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-20001"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Notas(1), 2);
}

// A product sold in kilos and counted in boxes on the order is priced by
// the kilo: billed as a weight item, its boxes its quantity and its weight
// its value, on the note, its totals, its title and its NF-e item as on the
// order; a box priced by the box stays a unit item. 3 boxes of PICANHA of
// 24,375 + 25,120 + 24,890 kg at 18,90 a kilo: 1.405,88, not 56,70.
// The NF-e declares the freight mode the order was sold with, its C/F type
// only for an order without one; a sale without transport needs no carrier.
TEST_F(Faturar, TheNFeDeclaresTheOrdersFreightMode) {
    EmiteManifestos();
    Romaneio(1);
    const struct {
        int pedido;
        const char *modalidade, *tipo, *modFrete;
    } casos[] = {{10, "9", "C", "9"}, {11, "3", "C", "3"}, {12, "2", "F", "2"},
                 {13, "4", "F", "4"}, {14, "NULL", "F", "1"}};
    for (const auto& c : casos) {
        Pedido(c.pedido, 1, c.pedido % 2 + 1);
        Item(c.pedido * 10, c.pedido, 1, 2, 10, 10.6, 8.5);
        Exec(std::string("UPDATE KORVA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = ") + c.modalidade + ", TIPO_FRETE = '" +
             c.tipo + "' WHERE SEQUENCIAL_PEDIDO = " + N(c.pedido));
    }
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pedido);
        EXPECT_EQ(S(Scalar("SELECT F.MODALIDADE_FRETE FROM KORVA_NFE.NOTA_FISCAL F, KORVA_MAT.NOTA_SAIDA N "
                           "WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND N.SEQUENCIAL_PEDIDO = " + N(c.pedido))),
                  c.modFrete);
        EXPECT_EQ(Campo(TextoDaNFe(c.pedido), "modFrete_X02"), c.modFrete);
    }
    EXPECT_NO_THROW(Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA((SELECT ID_NOTA_FISCAL FROM "
                         "KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 10)); END;"));
}

// The ICMS withheld on an interstate order's freight goes on its NF-e, with
// its service value, base, rate, CFOP and the town the load leaves from; an
// order without withholding declares none.
TEST_F(Faturar, TheIcmsWithheldOnTheOrdersFreightGoesOnItsNFe) {
    EmiteManifestos();
    Romaneio(1);
    Pedido(10, 1, 2);  // São Paulo
    Item(100, 10, 1, 2, 10, 10.6, 8.5);
    Pedido(11, 1, 2);
    Item(110, 11, 1, 2, 10, 10.6, 8.5);
    TPedidoFrete retencao;
    retencao.FSeqPedido = 10;
    retencao.FBase = 1234.57;
    retencao.FAliquota = 12;
    retencao.FCFOP = 6353.1;  // a nature variant: the CFOP is its whole code
    ASSERT_DOUBLE_EQ(retencao.CalcularManualRetencaoICMSFrete(true).AsFloat(), 148.15);
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    const char* campos[] = {"vServ_X12", "vBCRet_X13", "pICMSRet_X14", "vICMSRet_X15", "CFOP_X16", "cMunFG_X17"};
    const std::vector<std::string> comRetencao = TextoDaNFe(10), semRetencao = TextoDaNFe(11);
    std::vector<std::string> r, nenhum;
    for (const char* c : campos) {
        r.push_back(Campo(comRetencao, c));
        nenhum.push_back(Campo(semRetencao, c));
    }
    EXPECT_EQ(r, (std::vector<std::string>{"1234.57", "1234.57", "12.0000", "148.15", "6353", "4106902"}));
    EXPECT_EQ(nenhum, std::vector<std::string>(6, "(none)"));
}

TEST_F(Faturar, ABoxPricedByTheKiloIsBilledByItsWeight) {
    Romaneio(1);
    Pedido(10, 1, 1, "A", 2);                          // cash: one title
    Item(100, 10, 1, 3, 74.385, 75.885, 18.9, "U");  // KG product in boxes
    Item(101, 10, 2, 3, 6, 6.3, 5, "U");             // CX product by the box
    for (auto [k, peso] : {std::pair{1, 24.375}, {2, 25.12}, {3, 24.89}})
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, "
             "NUMERO_CAIXA) VALUES (" + N(k) + ", 100, " + N(900 + k) + ", " + N(peso) + ", " + N(k) + ")");
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrYes);
    Fatura(1);

    EXPECT_EQ(Rows("SELECT SEQUENCIAL_ITEM_PEDIDO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_TOTAL, "
                   "(SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
                   "  WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) "
                   "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I ORDER BY SEQUENCIAL_ITEM_PEDIDO"),
              (testsupport::RowSet{{100.0, "P", 3.0, 74.385, 1405.88, 3.0}, {101.0, "U", 3.0, 6.0, 15.0, 0.0}}));
    EXPECT_EQ(Rows("SELECT TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES, PESO_LIQUIDO, PESO_BRUTO "
                   "FROM KORVA_MAT.NOTA_SAIDA"),
              (testsupport::RowSet{{1420.88, 1420.88, 6.0, 80.385, 82.185}}));
    EXPECT_EQ(Rows("SELECT SUM(VALOR), COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"), (testsupport::RowSet{{1420.88, 1.0}}));
    // The NF-e states the kilos at the price a kilo, whose product is the
    // item's value, and the note's weights.
    EXPECT_EQ(Rows("SELECT UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, VALOR_UNITARIO_COMERCIAL, VALOR_TOTAL "
                   "FROM KORVA_NFE.ITEM_NOTA ORDER BY ID_ITEM_NOTA"),
              (testsupport::RowSet{{"KG", 74.385, 18.9, 1405.88}, {"CX", 3.0, 5.0, 15.0}}));
    EXPECT_EQ(Rows("SELECT VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES FROM KORVA_NFE.NOTA_FISCAL"),
              (testsupport::RowSet{{1420.88, 80.385, 82.185, 6.0}}));
}

// A product weighed in kilos and sold by the box (weight unit KG, unit CX)
// is priced by the kilo as the order values it, its weight unit ruling
// over its unit: 3 boxes of 74,385 kg at 18,90 are 1.405,88 on the item, the
// note, its title and its NF-e, not 3 × 18,90 = 56,70.
TEST_F(Faturar, ABoxOfAProductWeighedInKilosIsBilledByItsWeight) {
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_PESO, "
         "CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) VALUES (4, 104, 'PICANHA CX', 'KG', 'CX', 1)");
    Romaneio(1);
    Pedido(10, 1, 1, "A", 2);  // cash: one title
    Item(100, 10, 4, 3, 74.385, 75.885, 18.9, "U");
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrYes);
    Fatura(1);

    EXPECT_EQ(Rows("SELECT TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_TOTAL FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"),
              (testsupport::RowSet{{"P", 3.0, 74.385, 1405.88}}));
    EXPECT_EQ(Rows("SELECT TOTAL_PRODUTOS, VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA"),
              (testsupport::RowSet{{1405.88, 1405.88}}));
    EXPECT_EQ(Rows("SELECT SUM(VALOR), COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"), (testsupport::RowSet{{1405.88, 1.0}}));
    // Its kilos are stated in kilos, the product's weight unit, not as boxes.
    EXPECT_EQ(Rows("SELECT UNIDADE_MEDIDA, UNIDADE_COMERCIAL, UNIDADE_TRIBUTAVEL, QUANTIDADE_COMERCIAL, "
                   "QUANTIDADE_TRIBUTAVEL, VALOR_UNITARIO_COMERCIAL, VALOR_TOTAL FROM KORVA_NFE.ITEM_NOTA"),
              (testsupport::RowSet{{"KG", "KG", "KG", 74.385, 74.385, 18.9, 1405.88}}));
    EXPECT_EQ(Rows("SELECT VALOR_TOTAL FROM KORVA_NFE.NOTA_FISCAL"), (testsupport::RowSet{{1405.88}}));
}

// An item worth a half cent is billed at the even cent, as an item made on
// the note's item form and the hand-made invoice round it and as the note
// detail lists it again: 12,5 kg at 18,01 (225,125) is 225,12 on the item,
// the note, its title and its NF-e; 1,135 goes up to 1,14.
TEST_F(Faturar, AHalfCentItemIsBilledAtTheEvenCent) {
    Romaneio(1);
    Pedido(10, 1, 1, "A", 2);  // cash: one title
    Item(100, 10, 1, 1, 12.5, 13, 18.01);
    Item(101, 10, 1, 1, 0.5, 0.5, 2.27);
    UmaCaixaPorItem({{100, 12.5}, {101, 0.5}});
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrYes);
    Fatura(1);

    EXPECT_EQ(Rows("SELECT VALOR_TOTAL FROM KORVA_VEN.ITEM_SAIDA_PRODUTO ORDER BY SEQUENCIAL_ITEM_PEDIDO"),
              (testsupport::RowSet{{225.12}, {1.14}}));
    EXPECT_EQ(Rows("SELECT TOTAL_PRODUTOS, VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA"),
              (testsupport::RowSet{{226.26, 226.26}}));
    EXPECT_EQ(Rows("SELECT SUM(VALOR) FROM KORVA_FIN.TITULO_RECEBER"), (testsupport::RowSet{{226.26}}));
    EXPECT_EQ(Rows("SELECT VALOR_TOTAL FROM KORVA_NFE.ITEM_NOTA ORDER BY ID_ITEM_NOTA"),
              (testsupport::RowSet{{225.12}, {1.14}}));
    EXPECT_EQ(Rows("SELECT VALOR_TOTAL FROM KORVA_NFE.NOTA_FISCAL"), (testsupport::RowSet{{226.26}}));
}

// An order item's discount goes with it onto the billed note: the item
// keeps the percent and is worth its quantity at the price less it, to the
// even cent, and the note's products, ICMS base, titles, NF-e record and
// NF-e text all follow: 10 kg at 10,00 less 10 % is 90,00; 0,5 kg at 40,50
// less 10 % (18,225) is 18,22.
TEST_F(Faturar, TheOrderItemsDiscountIsBilledWithTheItem) {
    Romaneio(1);
    Pedido(10, 1, 1, "A", 2);  // cash: one title
    Item(100, 10, 1, 1, 10, 10.5, 10);
    Item(101, 10, 1, 1, 0.5, 0.5, 40.5);
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET DESCONTO = 10");
    UmaCaixaPorItem({{100, 10.0}, {101, 0.5}});
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrYes);
    Fatura(1);

    EXPECT_EQ(Rows("SELECT DESCONTO, VALOR_TOTAL FROM KORVA_VEN.ITEM_SAIDA_PRODUTO ORDER BY SEQUENCIAL_ITEM_PEDIDO"),
              (testsupport::RowSet{{10.0, 90.0}, {10.0, 18.22}}));
    EXPECT_EQ(Rows("SELECT TOTAL_PRODUTOS, VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA"),
              (testsupport::RowSet{{108.22, 108.22}}));
    EXPECT_EQ(Rows("SELECT BASE_CALCULO, IMPOSTO_DEBITADO FROM KORVA_FIS.TRIBUTACAO_SAIDA"),
              (testsupport::RowSet{{108.22, 12.99}}));
    EXPECT_EQ(Rows("SELECT SUM(VALOR), COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"), (testsupport::RowSet{{108.22, 1.0}}));
    EXPECT_EQ(Rows("SELECT VALOR_UNITARIO_COMERCIAL, VALOR_TOTAL, BASE_ICMS FROM KORVA_NFE.ITEM_NOTA "
                   "ORDER BY ID_ITEM_NOTA"),
              (testsupport::RowSet{{9.0, 90.0, 90.0}, {36.45, 18.22, 18.22}}));
    EXPECT_EQ(Rows("SELECT VALOR_PRODUTOS, VALOR_TOTAL FROM KORVA_NFE.NOTA_FISCAL"),
              (testsupport::RowSet{{108.22, 108.22}}));

    // The NF-e text: each item's net price (10th field of I) and vProd
    // (11th), adding up to the note's vProd and vNF (W02).
    CidadesDosClientes();
    Exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('81000-000', 1)");
    Exec("UPDATE KORVA_FIS.EMPRESA SET CEP = '81000-000'");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET TIPO_EMISSOR = 2");
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = 0");
    const billing_test::TextoNFe nfe = billing_test::GeraTextoNFe(
        erp, static_cast<int>(D(Scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA"))), "faturar_nfe");
    EXPECT_EQ(nfe.Campo("I", 10), (std::vector<std::string>{"9.0000", "36.4500"})) << nfe.Texto;
    EXPECT_EQ(nfe.Campo("I", 11), (std::vector<std::string>{"90.00", "18.22"})) << nfe.Texto;
    EXPECT_EQ(nfe.Campo("W02", 5), std::vector<std::string>{"108.22"}) << nfe.Texto;
}

// The NF-e text's vDesc is the discount the note's total takes off, so that
// vNF = vProd - vDesc: the note's promotional 50,00 and special 20,00 off
// products of 1.000,00, both taken off by a company of another line, the
// special one left out by a meat plant.
TEST_F(Faturar, TheNFeTextStatesTheDiscountsTheNotesTotalTakesOff) {
    CidadesDosClientes();
    Exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('81000-000', 1)");
    Exec("UPDATE KORVA_FIS.EMPRESA SET CEP = '81000-000'");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET TIPO_EMISSOR = 2");
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = 0");
    struct Caso {
        int empresa;
        const char *vDesc, *vNF;
    };
    for (const Caso& c : {Caso{2, "70.00", "930.00"}, Caso{1, "50.00", "950.00"}}) {
        SCOPED_TRACE("company " + N(c.empresa));
        Romaneio(c.empresa, c.empresa);
        Pedido(10 + c.empresa, c.empresa, 1, "A", 2, c.empresa);
        Item(100 + c.empresa, 10 + c.empresa, 1, 1, 10, 10.5, 100);
        UmaCaixaPorItem({{100 + c.empresa, 10.0}});
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + N(c.empresa) + ", TO_DATE('05/03/2026','DD/MM/YYYY')); END;");
        const std::string nota = N(D(Scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA "
                                            "WHERE SEQUENCIAL_ROMANEIO = " + N(c.empresa))));
        for (auto [id, tipo, valor] : {std::tuple{1, "PR", 50}, {2, "ES", 20}})
            Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
                 "VALOR) VALUES (" + N(10 * c.empresa + id) + ", " + nota + ", '" + tipo + "', " + N(valor) + ")");
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(" + nota + "); END;");
        EXPECT_EQ(D(Scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota)),
                  std::stod(c.vNF));
        const billing_test::TextoNFe nfe = billing_test::GeraTextoNFe(erp, std::stoi(nota), "faturar_desconto");
        // W02: vProd (5th field), vDesc (8th), vNF (14th)
        EXPECT_EQ(nfe.Campo("W02", 5), std::vector<std::string>{"1000.00"}) << nfe.Texto;
        EXPECT_EQ(nfe.Campo("W02", 8), std::vector<std::string>{c.vDesc}) << nfe.Texto;
        EXPECT_EQ(nfe.Campo("W02", 14), std::vector<std::string>{c.vNF}) << nfe.Texto;
    }
}

// The NF-e items carry the freight the note charges and, once the note has
// a discount, its share, each taxed on its value less the discount share
// plus the freight share as the taxation taxed it: 85,00 + 15,00 with
// 9,00 of freight (7,65 + 1,35), then 4,00 of discount (3,40 + 0,60).
TEST_F(Faturar, NFeItemsAreTaxedOnTheirValueLessTheDiscountPlusTheFreight) {
    Romaneio(1, 2);
    Pedido(10, 1, 1, "A", 1, 2);
    Item(100, 10, 1, 2, 10, 10.6, 8.5);
    Item(101, 10, 2, 3, 6, 6.3, 5, "U");
    Exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = 9");
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1, TO_DATE('05/03/2026','DD/MM/YYYY')); END;");
    const std::string nota = N(D(Scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA")));
    struct Etapa {
        const char* nome;
        double desconto;
        testsupport::RowSet itens;  // value, discount, freight, ICMS base and ICMS of each NF-e item
        double base, icms, total;
    };
    const Etapa etapas[] = {
        {"billed", 0, {{85.0, rtl::Variant::Null(), 7.65, 92.65, 11.12}, {15.0, rtl::Variant::Null(), 1.35, 16.35, 1.96}},
         109.00, 13.08, 109},
        {"with a discount", 4, {{85.0, 3.4, 7.65, 89.25, 10.71}, {15.0, 0.6, 1.35, 15.75, 1.89}}, 105.00, 12.60, 105},
    };
    for (const Etapa& e : etapas) {
        SCOPED_TRACE(e.nome);
        if (e.desconto > 0) {
            Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
                 "VALUES (1, " + nota + ", 'PR', " + N(e.desconto) + ")");
            Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(" + nota + "); END;");
            // the record's items rebuilt as a contingency issue rebuilds them
            for (const auto& item : Rows("SELECT ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"))
                Exec("BEGIN KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(" + N(item[0].AsFloat()) + ", 'F', 1); END;");
        }
        EXPECT_EQ(Rows("SELECT VALOR_TOTAL, VALOR_DESCONTO, VALOR_FRETE, BASE_ICMS, VALOR_ICMS FROM KORVA_NFE.ITEM_NOTA "
                       "ORDER BY ID_ITEM_NOTA"),
                  e.itens);
        EXPECT_EQ(Rows("SELECT BASE_CALCULO, IMPOSTO_DEBITADO FROM KORVA_FIS.TRIBUTACAO_SAIDA"),
                  (testsupport::RowSet{{e.base, e.icms}}));
        EXPECT_EQ(Rows("SELECT F.VALOR_BASE_ICMS, F.VALOR_ICMS, F.VALOR_DESCONTO, F.VALOR_FRETE, F.VALOR_TOTAL "
                       "FROM KORVA_NFE.NOTA_FISCAL F"),
                  (testsupport::RowSet{{e.base, e.icms, e.desconto, 9.0, e.total}}));
    }
}

// A freight or discount of a few cents over many items: each NF-e item takes
// its share cut to the cent and the cents left go by the largest remainder
// (the largest item, the first of equals), so that no item carries a
// negative vFrete or vDesc the schema refuses, the items add up to the note
// and each is taxed on the shares the taxation gave it.
// Rows as lines of their amounts, so that a failure shows which differ.
std::vector<std::string> EmTexto(const testsupport::RowSet& linhas) {
    std::vector<std::string> r;
    for (const auto& l : linhas) {
        std::string t;
        for (const rtl::Variant& v : l) t += (t.empty() ? "" : " ") + (v.IsNullOrEmpty() ? std::string("null") : N(v.AsFloat()));
        r.push_back(t);
    }
    return r;
}

TEST_F(Faturar, SmallFreightAndDiscountsAreSharedWithoutANegativeItem) {
    struct Caso {
        const char* nome;
        std::vector<double> valores;  // 10,00 a kilo
        double frete;
        std::vector<double> fretes;
        double desconto;
        std::vector<double> descontos;
    };
    const std::vector<double> quinze = {120, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80};
    const Caso casos[] = {
        // 0,005 each: the two cents go to the first two
        {"four of 25,00", {25, 25, 25, 25}, 0.02, {0.01, 0.01, 0, 0}, 0.02, {0.01, 0.01, 0, 0}},
        // 0,0083.. each to the first five; 0,0066.. each to the first four
        {"six equal", {25, 25, 25, 25, 25, 25}, 0.05, {0.01, 0.01, 0.01, 0.01, 0.01, 0},
         0.04, {0.01, 0.01, 0.01, 0.01, 0, 0}},
        // the 120,00 has the largest remainder, then the 80,00 in turn
        {"one of 120,00 and fourteen of 80,00", quinze, 0.03, {0.01, 0.01, 0.01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         0.10, {0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0, 0, 0, 0, 0}},
    };
    int romaneio = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++romaneio;
        const int pedido = 10 + romaneio;
        Romaneio(romaneio, 2);
        Pedido(pedido, romaneio, 1, "A", 1, 2);
        for (size_t i = 0; i < c.valores.size(); ++i)
            Item(100 * romaneio + int(i), pedido, 1, 1, c.valores[i] / 10, c.valores[i] / 10 + 0.1, 10);
        Exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = " + N(c.frete) + " WHERE SEQUENCIAL_PEDIDO = " + N(pedido));
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + N(romaneio) + ", TO_DATE('05/03/2026','DD/MM/YYYY')); END;");
        const std::string nota = N(D(Scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE "
                                            "SEQUENCIAL_ROMANEIO = " + N(romaneio))));
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
             "VALUES (" + N(romaneio) + ", " + nota + ", 'PR', " + N(c.desconto) + ")");
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(" + nota + "); END;");
        for (const auto& item : Rows("SELECT ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO "
                                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + nota))
            Exec("BEGIN KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(" + N(item[0].AsFloat()) + ", 'F', 1); END;");
        // each NF-e item's value, freight, discount and ICMS base, and the
        // base the taxation taxed its invoice item on
        testsupport::RowSet esperado;
        double produtos = 0;
        for (size_t i = 0; i < c.valores.size(); ++i) {
            const double base = std::round((c.valores[i] - c.descontos[i] + c.fretes[i]) * 100) / 100;
            esperado.push_back({c.valores[i], c.fretes[i], c.descontos[i], base, base});
            produtos += c.valores[i];
        }
        EXPECT_EQ(EmTexto(Rows("SELECT N.VALOR_TOTAL, N.VALOR_FRETE, N.VALOR_DESCONTO, N.BASE_ICMS, S.BASE_CALCULO "
                               "FROM KORVA_NFE.ITEM_NOTA N, KORVA_VEN.ITEM_SAIDA_PRODUTO S "
                               "WHERE S.SEQUENCIAL_NOTA_SAIDA = " + nota + " AND N.ID_ITEM_NOTA = S.ID_ITEM_NOTA "
                               "ORDER BY N.ID_ITEM_NOTA")),
                  EmTexto(esperado));
        // the header states the sums of its items and the note's total
        EXPECT_EQ(EmTexto(Rows("SELECT F.VALOR_FRETE, F.VALOR_DESCONTO, (SELECT SUM(I.VALOR_DESCONTO) FROM "
                               "KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL), F.VALOR_TOTAL "
                               "FROM KORVA_NFE.NOTA_FISCAL F, KORVA_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_NOTA_SAIDA = " +
                               nota + " AND F.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL")),
                  EmTexto(testsupport::RowSet{{c.frete, c.desconto, c.desconto,
                                               std::round((produtos + c.frete - c.desconto) * 100) / 100}}));
    }
}

// Undoing the billing takes the notes' boxes with their items; a note with
// a title already received stops it, and everything stays.
TEST_F(Faturar, UndoTakesTheBoxesAndStopsAtAReceivedTitle) {
    Romaneio(1);
    Pedido(10, 1);
    Item(100, 10, 1, 2, 10, 10.6, 8.5);
    for (int k : {1, 2})
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, "
             "NUMERO_CAIXA) VALUES (" + N(k) + ", 100, " + N(900 + k) + ", 5, " + N(k) + ")");
    const std::string caixas = "SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE";
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    ASSERT_EQ(rtl::VarToStr(Scalar(caixas)), "2");
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(1); END;");
    EXPECT_EQ(rtl::VarToStr(Scalar(caixas)), "0");
    EXPECT_EQ(Notas(1), 0);

    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    ASSERT_EQ(Notas(1), 1);
    // the first instalment paid in part
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 10 WHERE PARCELA = 1");
    try {
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(1); END;");
        ADD_FAILURE() << "undone with a received title";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("tem título recebido: o faturamento não pode ser desfeito."),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Notas(1), 1);
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER")), "3");
    EXPECT_EQ(rtl::VarToStr(Scalar(caixas)), "2");
}

// Undoing the billing takes the titles' stored slips with them, and what
// else was added to them: instructions, observations, comments and
// attachments. A title given a deleted one's key would find a slip left
// behind as its own (the old value, due date and bank number) and none
// made anew; an abatement left behind would take its value off the new
// title's slip.
TEST_F(Faturar, UndoTakesTheTitlesSlipsAndWhatWasAddedToThemWithThem) {
    Romaneio(1);
    Pedido(10, 1);
    Item(100, 10, 1, 2, 10, 10.6, 8.5);
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    const std::string titulos = "SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER ORDER BY 1";
    const auto antes = Rows(titulos);
    ASSERT_EQ(antes.size(), 3u);
    TF_eDocImpressaoBoleto* boletos = nullptr;
    vcl::CreateForm<TF_eDocImpressaoBoleto>(nullptr, boletos);
    rtl::TFreeOnExit<TF_eDocImpressaoBoleto> livre(boletos);
    const std::string pdf = rtl::PrivateTempDir() + "Boleto.pdf";
    std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 boleto";
    const std::string linhas[8];
    for (const auto& t : antes)
        ASSERT_TRUE(boletos->GravaBoletoGerado(pdf, "A", "", "", "", "", "", rtl::TStringList(), "", linhas,
                                               "34191.09008", "", 100, t[0].AsFloat()));
    const std::string guardados = "SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO";
    ASSERT_EQ(S(Scalar(guardados)), "3");
    // The first title with an abatement of 100, an observation, a comment and an attachment.
    const std::string primeiro = N(D(antes[0][0]));
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
         "TIPO_COMPLEMENTO, TIPO_MODIFICACAO) VALUES (4, 'ABATIMENTO', 'A', 'N', 'A')");
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
         "SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, DATA_CRIACAO) VALUES (1, 4, " + primeiro +
         ", SYSDATE, 'KORVA', '100', SYSDATE)");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
         "OBSERVACAO1) VALUES (1, " + primeiro + ", 'ENTREGA PARCIAL')");
    Exec("INSERT INTO KORVA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
         "COMENTARIO, USUARIO) VALUES (1, " + primeiro + ", 'CLIENTE PEDIU PRAZO', 'KORVA')");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, SEQUENCIAL_TITULO_RECEBER, "
         "NOME_RELATORIO) VALUES (1, " + primeiro + ", 'APROVACAO.PDF')");
    const std::string abatimento = "SELECT " + U_EdocImpressaoBoleto::SqlDescontoAbatimento(primeiro, "") + " FROM DUAL";
    ASSERT_EQ(D(Scalar(abatimento)), 100);

    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(1); END;");
    EXPECT_EQ(S(Scalar(guardados)), "0");
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    const auto depois = Rows(titulos);
    ASSERT_EQ(depois.size(), antes.size());
    for (const auto& t : antes) EXPECT_FALSE(boletos->ExisteBoletoGerado(t[0].AsFloat())) << S(t[0]);
    for (const auto& t : depois) EXPECT_FALSE(boletos->ExisteBoletoGerado(t[0].AsFloat())) << S(t[0]);
    EXPECT_EQ(D(Scalar(abatimento)), 0);
    for (const char* tabela : {"INSTRUCAO_TITULO", "TITULO_RECEBER_OBSERVACAO", "COMENTARIO_TITULO_RECEBER",
                               "TITULO_RECEBER_ANEXO"})
        EXPECT_EQ(S(Scalar(std::string("SELECT COUNT(*) FROM KORVA_FIN.") + tabela)), "0") << tabela;
}

// Undoing the billing takes with the note what was kept under its key: the
// discounts typed on its detail, the documents it refers to and the
// prescriptions issued for its items. Notes from before the notes' sequence
// stand above it (as the demo's do), so the list billed again takes the
// deleted note's key: a discount left behind would come off the new
// invoice's total and titles, a document would be referred to by its NF-e.
TEST_F(Faturar, UndoTakesTheNotesDiscountsDocumentsAndPrescriptionsWithIt) {
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA) VALUES (9000000, 1, 1)");
    Exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_MATERIAL = 1 WHERE SEQUENCIAL_PRODUTO = 1");
    Exec("INSERT INTO KORVA_AGR.RECEITUARIO (ID_RECEITUARIO, SEQUENCIAL_PRODUTO, ID_CULTURA) VALUES (1, 1, 3)");
    Romaneio(1);
    Pedido(10, 1);
    Item(100, 10, 1, 2, 10, 10.6, 8.5);
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET ID_CULTURA = 3");
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    const std::string daNota = "SELECT SEQUENCIAL_NOTA_SAIDA, VALOR_TOTAL, "
                               "(SELECT SUM(VALOR) FROM KORVA_FIN.TITULO_RECEBER T "
                               "  WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
                               "FROM KORVA_MAT.NOTA_SAIDA N WHERE SEQUENCIAL_ROMANEIO = 1";
    const auto antes = Rows(daNota);
    ASSERT_EQ(antes.size(), 1u);
    const std::string nota = N(D(antes[0][0]));
    ASSERT_EQ(nota, "9000001");
    ASSERT_EQ(D(antes[0][1]), 85);

    // A discount typed on the note's detail, opened from the invoiced notes
    // of the workspace's list.
    Abre(1);
    vcl::CreateForm<TF_Nota_Faturada>(nullptr, F_Nota_Faturada);
    rtl::TFinally livre([] { rtl::TComponent::FreeAndNil(F_Nota_Faturada); });
    db::TQuery* notas = F_Nota_Faturada->Q_Nota_Fiscal;
    notas->ParamByName("romaneio").SetAsFloat(1);
    notas->Open();
    ASSERT_TRUE(notas->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(D(antes[0][0]))));
    vcl::CreateForm<TF_Faturamento_Nota_Saida>(F_Nota_Faturada, F_Faturamento_Nota_Saida);
    erp.Ui().OnModal<TF_Faturamento_Nota_Saida>("TF_Faturamento_Nota_Saida", [&](TF_Faturamento_Nota_Saida& d) {
        erp.Ui().Act([&] {
            d.b_adiciona_descontoClick(nullptr);
            d.Q_Desconto_Nota->FieldByName("VALOR").SetAsFloat(5);
            d.Q_Desconto_Nota->Post();
        });
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        erp.Ui().Click(d.B_Sair);
    });
    F_Faturamento_Nota_Saida->AlteraRegistro(notas);
    // The document a remittance's closing refers to, and the prescription.
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO) "
         "VALUES (KORVA_MAT.SQ_NOTA_SAIDA_DOCUMENTO.NEXTVAL, " + nota +
         ", '41260399888777000166550010000000011000000019')");
    Exec("BEGIN KORVA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO(1, " + nota + "); END;");
    const std::string guardados = Contagens(
        {"KORVA_MAT.NOTA_SAIDA_DESCONTO", "KORVA_MAT.NOTA_SAIDA_DOCUMENTOS", "KORVA_AGR.EMISSAO_RECEITUARIO"});
    ASSERT_EQ(S(Scalar(guardados)), "1/1/1");

    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(1); END;");
    EXPECT_EQ(S(Scalar(guardados)), "0/0/0");
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    const auto depois = Rows(daNota);
    ASSERT_EQ(depois.size(), 1u);
    EXPECT_EQ(N(D(depois[0][0])), nota);
    EXPECT_EQ(D(depois[0][1]), 85);
    EXPECT_EQ(D(depois[0][2]), 85);
}

// Undoing the billing takes with the NF-e what the ERP kept under its key:
// the documents it refers to, the persons authorised to its XML and the
// producer notes. Another customer's list billed next takes the NF-e's key:
// it would refer to the old note's coupon and hand its XML to the old
// note's authorised person.
TEST_F(Faturar, UndoTakesWhatWasKeptUnderTheNFesKey) {
    Romaneio(1);
    Pedido(10, 1);
    Item(100, 10, 1, 2, 10, 10.6, 8.5);
    Romaneio(2);
    Pedido(20, 2, 2);
    Item(200, 20, 1, 2, 10, 10.6, 8.5);
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    const std::string nfe = S(Scalar("SELECT MAX(ID_NOTA_FISCAL) FROM KORVA_NFE.NOTA_FISCAL"));
    ASSERT_FALSE(nfe.empty());
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL_AUTORIZA_XML (ID_NOTA_FISCAL, ID_ENTIDADE) VALUES (" + nfe + ", 1)");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, CHAVE_ACESSO, MODELO) "
         "VALUES (1, " + nfe + ", '41260399888777000166650010000000011000000019', '65')");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL, MODELO, NUMERO) "
         "VALUES (1, " + nfe + ", '04', 12)");
    const std::string guardados = Contagens(
        {"KORVA_NFE.NOTA_FISCAL_AUTORIZA_XML", "KORVA_NFE.NOTA_FISCAL_DEVOLUCAO", "KORVA_NFE.NOTA_FISCAL_PRODUTOR"});
    ASSERT_EQ(S(Scalar(guardados)), "1/1/1");
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(1); END;");
    EXPECT_EQ(S(Scalar(guardados)), "0/0/0");
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(2); END;");
    EXPECT_EQ(S(Scalar("SELECT MAX(ID_NOTA_FISCAL) FROM KORVA_NFE.NOTA_FISCAL")), nfe);
    EXPECT_EQ(S(Scalar(guardados)), "0/0/0");
}

// A note whose freight bill was generated on the invoiced-notes screen
// keeps its number: undone, the list billed again would take the number
// anew and bill its freight a second time. The undo is refused while the
// bill is not cancelled, and everything stays; a cancelled bill lets it go.
TEST_F(Faturar, UndoStopsAtANoteCarriedByAFreightBill) {
    CidadesDosClientes();
    Exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('80010000', 1)");
    Exec("UPDATE KORVA_FIN.CLIENTE SET CEP = '80010000'");
    Exec("INSERT INTO KORVA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO, SITUACAO) VALUES (1, 'CARNE', 'A')");
    Romaneio(1);
    Pedido(10, 1);
    Item(100, 10, 1, 2, 10, 10.6, 8.5);
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    ASSERT_EQ(Notas(1), 1);
    // The freight screen's generation on the notes the screen hands it.
    Aberturas::Registra<Aberturas::TF_GerarFrete>([&](const Aberturas::TContextoGerarFrete& c) {
        std::string bloco = "BEGIN DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1; ";
        for (const auto& n : c.Notas)
            bloco += "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, " + N(n.SequencialNotaSaida) + "); ";
        Exec(bloco + "KORVA_PEC.PKG_FRETE_CTRC.GERAR_FRETE(sequencial_romaneio => " + N(c.SequencialRomaneio) +
             ", id_entidade_remetente => 1, id_preco_frete => 0, id_natureza_carga => 1, quem_paga => 0, "
             "observacao => NULL, sequencial_transportadora => 0, considerar_peso => 10, valor_frete => 100, "
             "peso_nota => 10, tipo_frete => 1); END;");
    });
    struct Desfaz {
        ~Desfaz() { Aberturas::Registra<Aberturas::TF_GerarFrete>({}); }
    } desfaz;
    Exec("UPDATE KORVA.CONFIG_KORVA SET FORMA_FATURAMENTO = 'P', EXPORTACAO_FRETE = 1");
    Abre(1);
    TF_Nota_Faturada* n = F_Nota_Faturada;
    ASSERT_NE(n, nullptr);
    erp.Ui().Act([&] { n->Show(); });
    erp.Ui().Act([&] {
        n->Q_Nota_Fiscal->First();
        n->DBGrid1->SelectedRows.SetCurrentRowSelected(true);
    });
    ASSERT_EQ(n->b_Exportacao_Frete->Caption(), "Gerar CTRC");
    erp.Ui().Click(n->b_Exportacao_Frete);
    const std::string ctrc = S(Scalar("SELECT NUMERO_CTRC FROM KORVA_PEC.FRETE_CTRC"));
    ASSERT_FALSE(ctrc.empty());
    const std::string numero = S(Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 1"));

    ASSERT_TRUE(n->B_Desfazer->Enabled());
    erp.Ui().AnswerTo("Deseja desfazer faturamento?", vcl::mrYes);
    erp.Ui().Click(n->B_Desfazer);
    const std::string recusa =
        "A nota de saída " + numero + " está no CTRC " + ctrc + ": o faturamento não pode ser desfeito.";
    EXPECT_TRUE(erp.Ui().Shown(recusa)) << recusa;
    EXPECT_FALSE(erp.Ui().Shown("Processamento Concluído!"));
    EXPECT_EQ(Notas(1), 1);
    EXPECT_EQ(S(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER")), "3");
    EXPECT_EQ(S(Scalar("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC F, KORVA_PEC.FRETE_CTRC_NOTA FN, "
                       "KORVA_MAT.NOTA_SAIDA NS WHERE FN.ID_FRETE_CTRC = F.ID_FRETE_CTRC "
                       "AND FN.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA")),
              "1");
    EXPECT_EQ(S(Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10")), "F");
    EXPECT_FALSE(n->Q_Nota_Fiscal->Database()->InTransaction());

    Exec("UPDATE KORVA_PEC.FRETE_CTRC SET SITUACAO = 'C'");
    erp.Ui().Act([&] { n->Q_Nota_Fiscal->First(); });
    erp.Ui().AnswerTo("Deseja desfazer faturamento?", vcl::mrYes);
    erp.Ui().Click(n->B_Desfazer);
    EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!"));
    EXPECT_EQ(Notas(1), 0);
}

// Undoing the billing gives the orders back as they were before it: an
// order of an ordinary list undone by itself, with its notes; the orders
// of a meat-trader list, billed without notes, undone with the list. Left
// billing's date, an order would stay "billed" for the order detail, which
// keeps its observations locked, and for the search by billing date.
TEST_F(Faturar, UndoingTheBillingLeavesTheOrdersAsBeforeIt) {
    Romaneio(1);
    Pedido(10, 1);
    Item(100, 10, 1, 2, 10, 10.6, 8.5);
    Pedido(11, 1, 2);
    Item(110, 11, 1, 1, 4, 4.2, 8.5);
    Romaneio(2);
    Exec("UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 2");
    Pedido(20, 2);
    Item(200, 20, 1, 1, 5, 5.2, 8.5);
    // Each order's row, every column, as text.
    auto pedidos = [&] {
        std::vector<std::string> r;
        for (const auto& linha : Rows("SELECT * FROM KORVA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO")) {
            std::string t;
            for (const auto& v : linha) t += rtl::VarToStr(v) + "|";
            r.push_back(t);
        }
        return r;
    };
    const std::vector<std::string> antes = pedidos();
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrYes);
    Fatura(1);
    erp.Ui().AnswerTo("Deseja distribuir?", vcl::mrNo);  // its notes come later, by hand
    Fatura(2);
    ASSERT_EQ(Rows("SELECT SEQUENCIAL_PEDIDO, SITUACAO, NVL2(DATA_FATURAMENTO, 1, 0), "
                   "(SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) "
                   "FROM KORVA_VEN.PEDIDO P ORDER BY 1"),
              (testsupport::RowSet{{10.0, "F", 1.0, 1.0}, {11.0, "F", 1.0, 1.0}, {20.0, "F", 1.0, 0.0}}));

    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(1, 10); END;");
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(2); END;");
    const std::vector<std::string> depois = pedidos();
    ASSERT_EQ(depois.size(), 3u);
    EXPECT_EQ(depois[0], antes[0]);
    EXPECT_EQ(depois[2], antes[2]);
    EXPECT_EQ(Rows("SELECT SITUACAO, NVL2(DATA_FATURAMENTO, 1, 0) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 11"),
              (testsupport::RowSet{{"F", 1.0}}))
        << "the list's other order keeps its billing";
}

// Leaving the hand generation of a meat-trader list without any note undoes
// the list's billing: the order it billed is approved again, the pending
// one it left alone stays pending.
TEST_F(Faturar, UndoingAListLeavesItsPendingOrderPending) {
    Romaneio(2);
    Exec("UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 2");
    Pedido(20, 2);
    Item(200, 20, 1, 1, 5, 5.2, 8.5);
    Pedido(21, 2, 1, "E");
    Item(210, 21, 1, 1, 4, 4.2, 8.5);
    const char* situacoes = "SELECT SEQUENCIAL_PEDIDO, SITUACAO, NVL2(DATA_FATURAMENTO, 1, 0) FROM KORVA_VEN.PEDIDO "
                            "ORDER BY 1";
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrYes);
    erp.Ui().AnswerTo("Deseja distribuir?", vcl::mrYes);
    bool gerou = false;
    erp.Ui().OnModal<TF_Gera_Nota_Saida>("TF_Gera_Nota_Saida", [&](TF_Gera_Nota_Saida& g) {
        gerou = true;
        EXPECT_EQ(Rows(situacoes), (testsupport::RowSet{{20.0, "F", 1.0}, {21.0, "E", 0.0}}));
        erp.Ui().AnswerTo("Deseja Sair?", vcl::mrYes);
        erp.Ui().CloseForm(&g);
    });
    Fatura(2);
    EXPECT_TRUE(gerou);
    EXPECT_EQ(Notas(2), 0);
    EXPECT_EQ(Rows(situacoes), (testsupport::RowSet{{20.0, "A", 0.0}, {21.0, "E", 0.0}}));
}

// A note whose number is taken stops the undo of its list before anything
// goes: printed, cancelled or denied by the tax routines, or its NF-e with
// the tax authority as the manager records the answer, also a redelivery
// order's note that the manager screens let through. A note in typing is undone.
TEST_F(Faturar, UndoStopsAtANoteWhoseNFeNumberIsTaken) {
    const struct {
        const char* passo;  // run on the billed note's NF-e (#)
        bool reentrega;
        const char* recusa;  // nullptr: undone
    } casos[] = {
        {"BEGIN KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(#); END;", false, "está cancelada"},
        {"BEGIN KORVA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE(#); END;", false, "está denegada"},
        {"UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = #", false,
         "tem NF-e em processamento"},
        // authorised, its note becomes printed; released for a new print, it is generated again
        {"UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = #", false, "já foi impressa"},
        {"BEGIN UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = #; "
         "UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = NOTA_SAIDA + 1000, SITUACAO = 'G' WHERE ID_NOTA_FISCAL = #; END;",
         false, "tem NF-e autorizada"},
        {"UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = #", false,
         "tem NF-e denegada"},
        {"UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = #", false,
         "tem NF-e cancelada"},
        {"UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'X' WHERE ID_NOTA_FISCAL = #", false,
         "tem NF-e inutilizada"},
        {"UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = #", false, nullptr},
        {"UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = #", true,
         "tem NF-e em processamento"},
    };
    int romaneio = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.passo) + (c.reentrega ? " (redelivery)" : ""));
        ++romaneio;
        // The list's first order stays in typing; the second is the one taken.
        Romaneio(romaneio);
        for (int k : {1, 2}) {
            Pedido(romaneio * 10 + k, romaneio);
            Item(romaneio * 100 + k, romaneio * 10 + k, 1, 2, 10, 10.6, 8.5);
        }
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + N(romaneio) + "); END;");
        ASSERT_EQ(Notas(romaneio), 2);
        const std::string pedido = N(romaneio * 10 + 2);
        const std::string nfe =
            S(Scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " + pedido));
        std::string passo = c.passo;
        for (size_t i; (i = passo.find('#')) != std::string::npos;) passo.replace(i, 1, nfe);
        Exec(passo);
        const std::string numero =
            S(Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " + pedido));
        if (c.reentrega) Exec("UPDATE KORVA_VEN.PEDIDO SET REENTREGA = 1 WHERE SEQUENCIAL_PEDIDO = " + pedido);
        const std::string nfes = "SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL F, KORVA_MAT.NOTA_SAIDA N "
                                 "WHERE N.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL AND N.SEQUENCIAL_ROMANEIO = " +
                                 N(romaneio);
        for (const std::string& chamada : {N(romaneio) + ", " + pedido, N(romaneio)}) {
            SCOPED_TRACE(chamada);
            try {
                Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(" + chamada + "); END;");
                EXPECT_EQ(c.recusa, nullptr) << "undone";
            } catch (const std::exception& e) {
                ASSERT_NE(c.recusa, nullptr) << e.what();
                EXPECT_NE(std::string(e.what()).find("A nota de saída " + numero + " " + c.recusa +
                                                     ": o faturamento não pode ser desfeito."),
                          std::string::npos)
                    << e.what();
            }
            if (c.recusa) {
                EXPECT_EQ(Notas(romaneio), 2);
                EXPECT_EQ(S(Scalar(nfes)), "2");
                EXPECT_EQ(S(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'F' AND "
                                   "SEQUENCIAL_ROMANEIO = " + N(romaneio))),
                          "2");
            }
        }
        if (!c.recusa) {
            EXPECT_EQ(Notas(romaneio), 0);
            EXPECT_EQ(S(Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + nfe)), "0");
        }
    }
}

// Each item is written once with its group's codes, also where the ICMS
// groups hold a repeated row for one product group, category and region.
TEST_F(Faturar, ItemsTakeTheirGroupsCodesOnceAlsoWithARepeatedGroup) {
    for (const bool repetido : {false, true}) {
        SCOPED_TRACE(repetido);
        const int romaneio = repetido ? 2 : 1;
        if (repetido)
            Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
                 "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 1, '000', 5101, 12)");
        Romaneio(romaneio);
        Pedido(romaneio * 10, romaneio);
        Item(romaneio * 100, romaneio * 10, 1, 2, 10, 10.6, 8.5);
        Item(romaneio * 100 + 1, romaneio * 10, 2, 3, 6, 6.3, 5, "U");
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + N(romaneio) + "); END;");
        EXPECT_EQ(Rows("SELECT I.SEQUENCIAL_ITEM_PEDIDO - " + N(romaneio * 100) +
                       ", I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_NATUREZA_OPERACAO, I.ALIQUOTA_ICMS, "
                       "I.ALIQUOTA_REDUCAO, I.VALOR_TOTAL FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N "
                       "WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_ROMANEIO = " +
                       N(romaneio) + " ORDER BY 1"),
                  (testsupport::RowSet{{0.0, "000", 5101.0, 12.0, 0.0, 85.0}, {1.0, "000", 5101.0, 12.0, 0.0, 15.0}}));
    }
}

// The header's volumes and weights add up the shipped items; its kind of
// volume and brand are those of the first item (in the items' order, not
// the order they were typed in) whose product has one, also on the NF-e.
TEST_F(Faturar, HeaderTakesTheFirstItemsKindOfVolumeAndBrand) {
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
         "SEQUENCIAL_GRUPO_ICMS, MARCA) VALUES (4, 104, 'COSTELA', 'KG', 1, 'ZEBU')");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
         "SEQUENCIAL_GRUPO_ICMS, ESPECIE_VOLUME, MARCA) VALUES (5, 105, 'ACEM', 'KG', 1, 'FARDO', 'ANGUS')");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
         "SEQUENCIAL_GRUPO_ICMS, ESPECIE_VOLUME, MARCA) VALUES (6, 106, 'MUSCULO', 'KG', 1, 'CAIXA', 'ANGUS')");
    Romaneio(5);
    Pedido(50, 5);
    Item(503, 50, 6, 4, 5.05, 5.3, 7);
    Item(501, 50, 4, 3, 0.2, 0.25, 9);
    Item(500, 50, 1, 2, 10.1, 10.6, 8.5);
    Item(502, 50, 5, 1, 2.125, 2.2, 6);
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(5); END;");
    EXPECT_EQ(Rows("SELECT N.QUANTIDADE_VOLUMES, N.PESO_LIQUIDO, N.PESO_BRUTO, N.ESPECIE_VOLUMES, N.MARCA, "
                   "F.ESPECIE_VOLUMES, F.QUANTIDADE_VOLUMES, F.PESO_LIQUIDO, F.MARCA_VOLUMES "
                   "FROM KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.NOTA_FISCAL F "
                   "WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND N.SEQUENCIAL_ROMANEIO = 5"),
              (testsupport::RowSet{{10.0, 17.475, 18.35, "FARDO", "ZEBU", "FARDO", 10.0, 17.475, "ZEBU"}}));
}

// Number, species and series by the company's NF-e environment and the
// category's fiscal value.
TEST_F(Faturar, InvoiceNumberFollowsTheEnvironmentAndTheCategory) {
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CODIGO_EMPRESA, SERIE) "
         "VALUES (1, 41, 1, '1')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE) "
         "VALUES (90, 7, 1, 'PED', 'X')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE) "
         "VALUES (91, 300, 1, 'NF', 'U')");
    struct Caso {
        int ambiente, semValidade;
        double numero;
        const char *especie, *serie;
    } casos[] = {
        {1, 0, 42, "NFE", "1"},   // production: the NF-e generator
        {1, 1, 8, "PED", "X"},    // no fiscal value: the category's own sequence
        {2, 0, 500, "NF", "U"},   // homologation: the printed-form number
    };
    int romaneio = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(romaneio);
        Exec("UPDATE KORVA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = " + N(c.ambiente));
        Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = " + N(c.semValidade) +
             ", ESPECIE = 'PED', SERIE = 'X'");
        Romaneio(romaneio);
        Pedido(romaneio * 10, romaneio, 1, "A", 2);
        Item(romaneio * 100, romaneio * 10, 1, 1, 1, 1, 1);
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + N(romaneio) + "); END;");
        EXPECT_EQ(Rows("SELECT NOTA_SAIDA, ESPECIE, SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = " +
                       N(romaneio)),
                  (testsupport::RowSet{{c.numero, c.especie, c.serie}}));
        ++romaneio;
    }
}

// On 30/60/90 a note of a cent or two leaves instalments of nothing: they
// get no title, and the titles written are numbered 1, 2, ... in turn,
// each due on its own instalment's day.
TEST_F(Faturar, InstalmentsThatRoundToNothingGetNoTitle) {
    struct Caso {
        double peso, preco;
        testsupport::RowSet titulos;  // suffix, instalment, value, due date
    };
    const Caso casos[] = {
        {0.001, 12.3456, {{"-1", 1.0, 0.01, "03/06/2026"}}},
        {0.002, 10, {{"-1", 1.0, 0.01, "04/04/2026"}, {"-2", 2.0, 0.01, "04/05/2026"}}},
        {3, 1, {{"-1", 1.0, 1.0, "04/04/2026"}, {"-2", 2.0, 1.0, "04/05/2026"}, {"-3", 3.0, 1.0, "03/06/2026"}}},
    };
    int romaneio = 0;
    for (const Caso& c : casos) {
        ++romaneio;
        SCOPED_TRACE(romaneio);
        Romaneio(romaneio);
        Pedido(romaneio * 10, romaneio);  // 30/60/90
        Item(romaneio * 100, romaneio * 10, 1, 1, c.peso, c.peso, c.preco);
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + N(romaneio) + ", TO_DATE('05/03/2026','DD/MM/YYYY')); END;");
        const auto nota = Rows("SELECT SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = " +
                               N(romaneio));
        ASSERT_EQ(nota.size(), 1u);
        testsupport::RowSet esperado = c.titulos;
        for (auto& t : esperado) t[0] = rtl::Variant(S(nota[0][1]) + S(t[0]));
        EXPECT_EQ(Rows("SELECT NUMERO_TITULO, PARCELA, VALOR, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') "
                       "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = " + S(nota[0][0]) +
                       " ORDER BY PARCELA"),
                  esperado);
    }
}

// Notes made by hand take their keys from the notes' sequence; the billing
// draws from it too, so neither takes a key the other already holds.
TEST_F(Faturar, BilledAndHandMadeNotesShareTheKeySequence) {
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA) "
         "VALUES (KORVA_MAT.SQ_NOTA_SAIDA.NEXTVAL, 1, 1)");
    Romaneio(1);
    Pedido(10, 1);
    Item(100, 10, 1, 1, 1, 1, 1);
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    const double faturada = D(Rows("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA "
                                   "WHERE SEQUENCIAL_ROMANEIO = 1")[0][0]);
    const double manual = D(Rows("SELECT KORVA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL")[0][0]);
    EXPECT_GT(manual, faturada);
    EXPECT_EQ(D(Rows("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + N(manual))[0][0]), 0);
}

// Titles typed by hand take their keys from the titles' sequence; the
// billing draws from it too, so a title typed after the billing saves and
// no two titles share a key.
TEST_F(Faturar, BilledAndHandTypedTitlesShareTheKeySequence) {
    const auto aMao = [&] {
        const std::string chave = N(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_TITULO_RECEBER"));
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
             "CODIGO_CLIENTE, VALOR, ORIGEM, MANUAL) VALUES (" + chave + ", 1, 'M-" + chave + "', 1, 10, 'D', 1)");
    };
    aMao();
    Romaneio(1);
    Pedido(10, 1);
    Item(100, 10, 1, 1, 1, 1, 1);
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    ASSERT_EQ(S(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER")), "4");
    EXPECT_NO_THROW(aMao());
    EXPECT_EQ(S(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE MANUAL = 1")), "2");
}

// A title typed by hand on a note links to it with a key from the links'
// sequence; the billing's links draw from it too, so a link typed after
// the billing saves and no two links share a key.
TEST_F(Faturar, BilledAndHandTypedTitleLinksShareTheKeySequence) {
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA) VALUES (1, 1, 1)");
    const auto aMao = [&] {
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (" +
             N(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB")) + ", 1, 1)");
    };
    aMao();
    Romaneio(1);
    Pedido(10, 1);
    Item(100, 10, 1, 1, 1, 1, 1);
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    const std::string chaves = "SELECT COUNT(*) || '/' || COUNT(DISTINCT ID_RELACIONAMENTO_TITULO_RECEB) "
                               "FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER";
    ASSERT_EQ(S(Scalar(chaves)), "4/4");
    EXPECT_NO_THROW(aMao());
    EXPECT_EQ(S(Scalar(chaves)), "5/5");
}

// ---- billing from the workspace ----------------------------------------------------------

// A meat plant bills the master list and each child list with the chosen
// date; another line bills the list alone, dated today.
TEST_F(Faturar, MeatPlantBillsEachListOfTheGroupWithTheChosenDate) {
    Romaneio(1);
    Romaneio(2, 1, 1);  // child of 1
    Romaneio(3, 2);
    Romaneio(4, 2, 3);  // child of 3, another line of business
    for (int r : {1, 2, 3, 4}) {
        Pedido(r * 10, r, 1, "A", 2, r <= 2 ? 1 : 2);
        Item(r * 100, r * 10, 1, 1, 10, 10, 3);
    }
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrYes);
    Abre(1);
    f->DedureDateTimeEdit3->SetDate(rtl::EncodeDateTime(2026, 3, 5, 0, 0, 0, 0));
    erp.Ui().Act([&] { f->faturar(); });
    EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!"));
    Fatura(3);

    EXPECT_EQ(Rows("SELECT SEQUENCIAL_ROMANEIO, TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') FROM KORVA_MAT.NOTA_SAIDA "
                   "ORDER BY 1"),
              (testsupport::RowSet{{1.0, "05/03/2026"}, {2.0, "05/03/2026"}, {3.0, "02/03/2026"}}));
    // The workspace reads the billing back.
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(1)));
    EXPECT_EQ(f->Q_Romaneio->FieldByName("PEDIDOS_FATURADOS").AsFloat(), 2);  // with the child's
    EXPECT_FALSE(f->Q_Romaneio->FieldByName("NOTAS_FISCAIS").AsString().empty());
}

// Another line bills without a date: its invoices take the company's
// billing day still open, not the clock's, as the night shift bills the
// day's loads after midnight. The titles fall due counted from that day and
// the manager's check of the billing day then lets the invoice go.
TEST_F(Faturar, AnotherLineBillsOnTheCompanysOpenBillingDay) {
    rtl::TFinally relogio([] { rtl::FixClock(testsupport::FixedNow()); });
    DiaDeFaturamentoAbertoAposAMeiaNoite();
    Romaneio(1, 2);
    Pedido(10, 1, 1, "A", 1, 2);  // 30/60/90
    Item(100, 10, 1, 2, 10, 10.6, 8.5);
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrYes);
    Fatura(1);
    ASSERT_TRUE(erp.Ui().Shown("Processamento Concluído!"));

    EXPECT_EQ(Rows("SELECT TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY'), TO_CHAR(N.DATA_SAIDA, 'DD/MM/YYYY'), "
                   "TO_CHAR(F.DATA_EMISSAO, 'DD/MM/YYYY'), TO_CHAR(F.DATA_SAIDA_ENTRADA, 'DD/MM/YYYY'), "
                   "TO_CHAR(P.DATA_FATURAMENTO, 'DD/MM/YYYY') FROM KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.NOTA_FISCAL F, "
                   "KORVA_VEN.PEDIDO P WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                   "AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"),
              (testsupport::RowSet{{"04/01/2027", "04/01/2027", "04/01/2027", "04/01/2027", "04/01/2027"}}));
    EXPECT_EQ(Rows("SELECT TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY'), TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') "
                   "FROM KORVA_FIN.TITULO_RECEBER T ORDER BY T.PARCELA"),
              (testsupport::RowSet{{"04/01/2027", "03/02/2027"}, {"04/01/2027", "05/03/2027"},
                                   {"04/01/2027", "04/04/2027"}}));

    const std::string saida =
        S(Scalar("SELECT TO_CHAR(F.DATA_SAIDA_ENTRADA, 'DD/MM/YYYY') FROM KORVA_NFE.NOTA_FISCAL F"));
    erp.Ui().ClearLog();
    EXPECT_NO_THROW(U_eDoc_Nativo::validarDataFaturamento("04/01/2027", saida, 2));
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{});
}

// The advance billing of a container load after midnight bills the list's
// orders on its company's billing day still open too, the day the load's
// reopening and the orders' search then read.
TEST_F(Faturar, AnAdvanceBillingAfterMidnightBillsOnTheCompanysOpenBillingDay) {
    rtl::TFinally relogio([] { rtl::FixClock(testsupport::FixedNow()); });
    DiaDeFaturamentoAbertoAposAMeiaNoite();
    Romaneio(1, 2);
    Pedido(10, 1, 1, "A", 1, 2);
    Item(100, 10, 1, 2, 10, 10.6, 8.5);
    Exec("INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, FATURAMENTO_ANTECIPADO) VALUES (1, 10, 1)");
    // customer 1's invoice of an earlier order, authorised and free
    Romaneio(2, 2);
    Pedido(20, 2, 1, "F", 1, 2);
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO) "
         "VALUES (101, 501, 'A', 1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
         "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) VALUES (1, 2, 501, 101, 20, 1, "
         "TO_DATE('04/01/2027','DD/MM/YYYY'))");
    billing_test::ConfirmaNotaAntecipada(erp.Ui(), "501", 1);
    Abre(1);
    erp.Ui().Act([&] { f->faturamentoAntecipado(); });

    // the order billed, its day, the order the invoice billed
    EXPECT_EQ(S(Scalar("SELECT P.SITUACAO || ' ' || TO_CHAR(P.DATA_FATURAMENTO, 'DD/MM/YYYY') || ' ' || "
                       "N.SEQUENCIAL_PEDIDO_FATURADO FROM KORVA_VEN.PEDIDO P, KORVA_MAT.NOTA_SAIDA N "
                       "WHERE P.SEQUENCIAL_PEDIDO = 10 AND N.SEQUENCIAL_NOTA_SAIDA = 1")),
              "F 04/01/2027 10");
}

// A meat plant's group is billed when one of its lists has something to
// bill, whichever it is: the other lists, with nothing of their own (an
// order cancelled, pending, not shipped, or billed the day before), pass.
// A billing that bills nothing is refused: a list alone, a group whose only
// billed list was billed the day before, and another line's master, which
// is billed alone, without its children.
TEST_F(Faturar, AMeatPlantGroupIsBilledWhenOneOfItsListsHasSomethingToBill) {
    struct Caso {
        int Empresa;
        const char* Mestre;  // its order's situation; "-" approved but not shipped
        const char* Filho;   // the child's ("" no child); "F" billed on the day before
        bool Fatura;         // something is billed and the billing ends
    } casos[] = {
        {1, "A", "C", true},  {1, "A", "E", true},  {1, "A", "-", true},  {1, "A", "F", true},
        {1, "C", "A", true},  {1, "-", "A", true},
        {1, "-", "", false},  {1, "-", "C", false}, {1, "-", "F", false}, {2, "-", "A", false},
    };
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrYes);
    const auto fatura = [&](int romaneio, int dia) {
        erp.Ui().ClearLog();
        Abre(romaneio);
        f->DedureDateTimeEdit3->SetDate(rtl::EncodeDateTime(2026, 3, dia, 0, 0, 0, 0));
        erp.Ui().Act([&] { f->faturar(); });
        return erp.Ui().Shown("Processamento Concluído!");
    };
    int mestre = 10;
    for (const Caso& c : casos) {
        mestre += 10;
        const int filho = mestre + 1;
        const std::string m = c.Mestre, h = c.Filho;
        // Each list with one order of 10 kg, in one box shipped unless "-".
        const auto pedido = [&](int romaneio, const std::string& situacao) {
            Pedido(romaneio * 10, romaneio, 1, situacao == "C" || situacao == "E" ? situacao.c_str() : "A", 2,
                   c.Empresa);
            Item(romaneio * 100, romaneio * 10, 1, situacao == "-" ? 0 : 1, 10, 10, 3);
        };
        Romaneio(mestre, c.Empresa);
        pedido(mestre, h == "F" ? "-" : m);
        if (!h.empty()) {
            Romaneio(filho, c.Empresa, mestre);
            pedido(filho, h);
        }
        if (h == "F") {  // the day before only the child had its box shipped
            ASSERT_TRUE(fatura(mestre, 4)) << mestre << " " << testing::PrintToString(erp.Ui().Texts());
            ASSERT_EQ(Notas(filho), 1) << mestre;
            if (m == "A")
                Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                     N(mestre * 100));
        }
        const double antes = Gravado();
        EXPECT_EQ(fatura(mestre, 5), c.Fatura) << mestre << " " << testing::PrintToString(erp.Ui().Texts());
        if (c.Fatura) {
            EXPECT_EQ(Notas(mestre) + Notas(filho), h == "F" ? 2 : 1) << mestre;
        } else {
            EXPECT_TRUE(erp.Ui().Shown("Romaneio " + N(mestre) +
                                       " não possui pedidos aprovados com itens expedidos para faturar."))
                << mestre << " " << testing::PrintToString(erp.Ui().Texts());
            EXPECT_EQ(Gravado(), antes) << mestre;
        }
    }
}

// An error after the confirmation rolls the whole billing back; the
// weighing difference, saved before, stays.
TEST_F(Faturar, FailingBillingLeavesNothingButTheWeighingDifference) {
    Pesagem(7, 1100);  // 100 kg over what was loaded
    Romaneio(1, 1, 0, 7);
    Romaneio(2, 1, 1);
    Pedido(10, 1);
    Item(100, 10, 1, 1, 900, 900, 5);
    Pedido(20, 2);
    Item(200, 20, 3, 1, 100, 100, 5);  // no ICMS group: the child's taxation fails
    Exec("UPDATE KORVA_VEN.PARAMETROS SET PESO_MAXIMO_BALANCAO = 200");
    erp.Ui().AnswerTo("Confirma a geração do Faturamento", vcl::mrYes);
    Fatura(1);

    EXPECT_TRUE(erp.Ui().Shown("ORA-20001")) << testing::PrintToString(erp.Ui().Texts());
    EXPECT_TRUE(erp.Ui().Shown("SEBO SEM GRUPO"));
    EXPECT_FALSE(erp.Ui().Shown("Processamento Concluído!"));
    EXPECT_EQ(Gravado(), 0);
    EXPECT_EQ(D(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'A'")), 2);
    EXPECT_FALSE(f->Q_Romaneio->Database()->InTransaction());
    // Within tolerance the difference is saved as none.
    EXPECT_EQ(D(Scalar("SELECT DIFERENCA_PESO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1")), 0);
    EXPECT_FALSE(Scalar("SELECT DIFERENCA_PESO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1").IsNull());
}

// The tolerance: the company's limits, or the fleet type's when it has
// both; a difference on a limit passes, a gram beyond it stops the billing
// on the weight check with the difference saved.
TEST_F(Faturar, WeightToleranceBoundariesAndFleetLimits) {
    Pesagem(7, 1000);
    Romaneio(1, 1, 0, 7);
    Pedido(10, 1);
    Item(100, 10, 1, 10, 990, 1000, 5);
    Exec("INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, PESO_MAXIMO_FROTA_BALANCAO, "
         "PESO_MINIMO_FROTA_BALANCAO) VALUES (1, 'BITRUCK', 100, 80)");
    Exec("INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, PESO_MAXIMO_FROTA_BALANCAO, "
         "PESO_MINIMO_FROTA_BALANCAO) VALUES (2, 'SO MAXIMO', 100, 0)");
    for (int e : {1, 2})
        Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CODIGO_TIPO) VALUES (" + N(e) +
             ", 'CAMINHAO', " + N(e) + ")");
    int telas = 0;
    bool porLocal = false;
    erp.Ui().OnModal<TF_VerificaPeso>("TF_VerificaPeso", [&](TF_VerificaPeso& v) {
        ++telas;
        porLocal = v.gbDiferencaLocal->Visible();
        EXPECT_NE(v.gbDiferenca->Visible(), porLocal);
        v.SetModalResult(vcl::mrCancel);
    });
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrNo);
    struct Caso {
        double liquido;
        int veiculo;  // 0: none, 1: fleet type with both limits, 2: with one
        bool passa;
    } casos[] = {
        {1050, 0, true},     {1050.001, 0, false}, {970, 0, true},     {969.999, 0, false},
        {1100, 1, true},     {1100.5, 1, false},   {920, 1, true},     {919, 1, false},
        {1050.001, 2, false},  // a fleet type without both limits: the company's
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.liquido << " veiculo " << c.veiculo);
        Exec("UPDATE KORVA_PEC.PESAGEM SET PESO_LIQUIDO = " + N(c.liquido));
        Exec(std::string("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_VEICULO = ") + (c.veiculo ? N(c.veiculo) : "NULL"));
        const int antes = telas;
        erp.Ui().ClearLog();
        Fatura(1);
        EXPECT_EQ(telas - antes, c.passa ? 0 : 1);
        EXPECT_EQ(erp.Ui().Shown("Confirma a geração do Faturamento"), c.passa);
        const double salvo = D(Scalar("SELECT DIFERENCA_PESO FROM KORVA_VEN.ROMANEIO"));
        EXPECT_NEAR(salvo, c.passa ? 0 : c.liquido - 1000, 1e-9);
        EXPECT_FALSE(porLocal);
    }
    EXPECT_EQ(Notas(1), 0);

    // Weighed part-way (boxes first): the differences by loading place.
    Exec("UPDATE KORVA_PEC.PESAGEM SET PESO_BRUTO_PARCIAL = TARA + 600");
    Fatura(1);
    EXPECT_TRUE(porLocal);
}

// A list of 1000 kg shipped on weighing 7, adjusted by `ajuste`, billed with
// the divergence screen cancelled: how many times that screen showed.
int Faturar::TelasDePeso(const std::string& ajuste) {
    Pesagem(7, 1000);  // gross less tare is what was loaded
    Romaneio(1, 1, 0, 7);
    Pedido(10, 1);
    Item(100, 10, 1, 10, 990, 1000, 5);
    Exec(ajuste);
    int telas = 0;
    erp.Ui().OnModal<TF_VerificaPeso>("TF_VerificaPeso", [&](TF_VerificaPeso& v) {
        ++telas;
        v.SetModalResult(vcl::mrCancel);
    });
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrNo);
    Fatura(1);
    return telas;
}

// A weighing without its net weight is no weight at all: the whole load is
// the difference and the clerk is shown the divergence.
TEST_F(Faturar, AWeighingWithoutNetWeightIsADivergence) {
    EXPECT_EQ(TelasDePeso("UPDATE KORVA_PEC.PESAGEM SET PESO_LIQUIDO = NULL"), 1);
    EXPECT_FALSE(erp.Ui().Shown("Confirma a geração do Faturamento"));
    EXPECT_DOUBLE_EQ(D(Scalar("SELECT DIFERENCA_PESO FROM KORVA_VEN.ROMANEIO")), -1000);
}

// A list none of whose items is marked shipped has no weighing to compare:
// nothing is stored and no divergence is shown.
TEST_F(Faturar, AListWithoutShippedItemsStoresNoWeightDifference) {
    EXPECT_EQ(TelasDePeso("UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = NULL"), 0);
    EXPECT_TRUE(Scalar("SELECT DIFERENCA_PESO FROM KORVA_VEN.ROMANEIO").IsNull());
}

// The load's pallets weigh their average weight and, unless the pallet
// weighing is switched off (0), the tare of the expedition pallets.
TEST_F(Faturar, PalletTareCountsUnlessThePalletWeighingIsOff) {
    Pesagem(7, 1090);
    Romaneio(1, 1, 0, 7);
    Pedido(10, 1);
    Item(100, 10, 1, 10, 990, 1000, 5);
    Exec("UPDATE KORVA_VEN.ROMANEIO SET QUANTIDADE_PALLET = 2");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET PESO_MEDIO_PALLET = 20, PESO_MAXIMO_BALANCAO = 5000, "
         "PESO_MINIMO_BALANCAO = 5000");
    // The item's boxes on two expedition pallets of 25 kg.
    Exec("INSERT INTO KORVA_PCP.PARAMETROS (CODIGO_EMPRESA, TARA_PALLET) VALUES (1, 25)");
    for (int l : {1, 2}) {
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, PESO) VALUES (" + N(l) + ", 100, 1, 5, 495)");
        Exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_PALLET_EXPEDICAO, ID_ITEM_PEDIDO_LOTE) VALUES (" +
             N(l) + ", " + N(50 + l) + ", " + N(l) + ")");
    }
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrNo);
    struct Caso {
        const char* ativar;
        double pallets;
    } casos[] = {{"NULL", 90}, {"0", 40}, {"1", 90}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ativar);
        Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET ATIVAR_PESO_PALLET_EXPEDICAO = ") + c.ativar);
        Fatura(1);
        ASSERT_TRUE(f->Q_PesoRomaneios->Active());
        EXPECT_DOUBLE_EQ(f->Q_PesoRomaneios->FieldByName("PESO_TOTAL_PALLET").AsFloat(), c.pallets);
        EXPECT_DOUBLE_EQ(f->Q_PesoRomaneios->FieldByName("PESO_TOTAL_EXPEDIDO").AsFloat(), 1000 + c.pallets);
    }
}

// The checks before the confirmation: each refusal names the cause and
// bills nothing.
TEST_F(Faturar, RefusalsBeforeTheConfirmation) {
    struct Caso {
        const char* nome;
        std::vector<std::string> preparo;
        std::string mensagem;
    } casos[] = {
        {"exportada",
         {"INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
          "QUANTIDADE_EXPORTADA) VALUES (1, 100, 9.5)"},
         "ATENÇÃO! O produto: PICANHA, possui a quantidade a faturar de ( 10 ) e a quantidade exportada de ( 9,5 ) !"},
        {"exportada na quarta casa",
         {"INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
          "QUANTIDADE_EXPORTADA) VALUES (1, 100, 10.0004)"},
         "e a quantidade exportada de ( 10,0004 ) !"},
        {"pesagem obrigatória",
         {"UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET OBRIGA_CONFERENCIA_PESAGEM = 1"},
         "Atenção! Para este romaneio é obrigatório a pesagem do caminhão."},
        {"sem peso bruto",
         {"INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, DATA_CRIACAO, TARA) "
          "VALUES (8, 1, TO_DATE('01/03/2026','DD/MM/YYYY'), 9000)",
          "UPDATE KORVA_VEN.ROMANEIO SET ID_PESAGEM = 8"},
         "ATENÇÃO! A Pesagem número 8 do dia 01/03/2026 não possui \"Peso Bruto\" informado!"},
        {"distribuição",
         {"UPDATE KORVA_VEN.PARAMETROS SET DISTRIBUICAO_DOVOZEDA = 'A'",
          "UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C'"},
         "É necessário fazer a distribuição!"},
        {"frete",
         {"UPDATE KORVA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1",
          "INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (0, 'CIF')",
          "UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 0"},
         "ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o faturamento do "
         "Romaneio: 1"},
        {"frete sem modalidade",
         {"UPDATE KORVA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1",
          "UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = NULL"},
         "ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o faturamento do "
         "Romaneio: 1"},
        {"pendentes",
         {"UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'E'"},
         "Todos os pedidos deste romaneio estão com a situação Pendente."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO");
        Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        Exec("DELETE FROM KORVA_VEN.PEDIDO");
        Exec("DELETE FROM KORVA_VEN.ROMANEIO");
        Exec("DELETE FROM KORVA_PEC.PESAGEM");
        Exec("UPDATE KORVA_VEN.PARAMETROS SET DISTRIBUICAO_DOVOZEDA = 'M', FECHAMENTO_FRETE_FATURAMENTO = 0");
        Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET OBRIGA_CONFERENCIA_PESAGEM = 0");
        Romaneio(1);
        Pedido(10, 1);
        Item(100, 10, 1, 1, 10, 10, 5);
        for (const std::string& sql : c.preparo) Exec(sql);
        if (f) {
            f->Free();
            f = nullptr;  // the parameters are read when the workspace opens
        }
        erp.Ui().ClearLog();
        Fatura(1);
        EXPECT_TRUE(erp.Ui().Shown(c.mensagem)) << testing::PrintToString(erp.Ui().Texts());
        EXPECT_FALSE(erp.Ui().Shown("Confirma a geração"));
        EXPECT_EQ(Notas(1), 0);
    }
}

// ---- the MDF-e tab over a billed list -------------------------------------------------------

// A denied invoice does not travel: the tab's totals of the list leave it
// out, as the manifest generated for the list does.
TEST_F(Faturar, MdfeTabTotalsLeaveOutADeniedInvoiceAsTheManifestDoes) {
    CidadesDosClientes();
    Romaneio(20);
    Pedido(201, 20);
    Item(2011, 201, 1, 2, 10, 10.6, 8.5);
    Pedido(202, 20);
    Item(2021, 202, 1, 3, 40, 41.2, 25);
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(20); END;");
    ASSERT_EQ(Notas(20), 2);
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE(" +
         S(Scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 202")) + "); END;");
    const auto autorizada =
        Rows("SELECT VALOR_TOTAL, PESO_BRUTO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 201");
    ASSERT_EQ(autorizada.size(), 1u);
    ASSERT_GT(D(autorizada[0][0]), 0);

    Abre(20);
    f->Show();
    erp.Ui().SelectPage(f->pgcPrincipal, f->tbsMDFe);
    for (vcl::TcxCheckBox* cb : {f->cbMDFeAbertos, f->cbSemMDFe}) erp.Ui().Act([&] { cb->SetChecked(true); });
    auto totais = [&] {
        EXPECT_TRUE(f->Q_MDFe->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(20.0)));
        return std::vector<double>{f->Q_MDFe->FieldByName("VALOR_TOTAL").AsFloat(),
                                   f->Q_MDFe->FieldByName("PESO_TOTAL").AsFloat()};
    };
    EXPECT_EQ(totais(), (std::vector<double>{D(autorizada[0][0]), D(autorizada[0][1])}));

    Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(20, 1); END;");
    const auto manifesto = Rows("SELECT TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_PESO_BRUTO_CARGA, TOTAL_QUANTIDADE_NFE, "
                                "TIPO_EMITENTE FROM KORVA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 20");
    ASSERT_EQ(manifesto.size(), 1u);
    EXPECT_EQ(D(manifesto[0][2]), 1);
    EXPECT_EQ(D(manifesto[0][3]), 2);  // own cargo under the plant's NF-e, not a transport provider
    erp.Ui().Click(f->B_Localiza);
    EXPECT_EQ(totais(), (std::vector<double>{D(manifesto[0][0]), D(manifesto[0][1])}));
}

// The list's predominant product described in 130 characters, with accents
// and "&", and bar codes its material may hold: the manifest is made, its
// product the first 120 characters, its GTIN the code the MDF-e's pattern
// takes (8, 12, 13 or 14 digits) and none for another, instead of the
// manifest stopping with ORA-12899 or going with a GTIN the schema refuses.
TEST_F(Faturar, TheManifestsPredominantProductTakesWhatTheMdfeHolds) {
    std::string corte;
    for (int i = 0; i < 10; ++i) corte += "PEÇA & SUÍNO";  // 12 characters each
    Exec("UPDATE KORVA_VEN.PRODUTO SET DESCRICAO = '" + corte + " DESOSSADO', CODIGO_MATERIAL = 'M3' "
         "WHERE SEQUENCIAL_PRODUTO = 3");
    const struct {
        const char* barra;
        const char* gtin;
    } casos[] = {{"7891234567895", "7891234567895"}, {"12345678", "12345678"}, {"78912345678951234567", ""},
                 {"1234567", ""}, {"78912345ABC95", ""}};
    int romaneio = 50;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.barra);
        Exec("DELETE FROM KORVA_MAT.MATERIAL");
        Exec(std::string("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, "
                         "CODIGO_BARRA) VALUES ('M3', 'SEBO', 'KG', 'M', '") + c.barra + "')");
        ++romaneio;
        Romaneio(romaneio);
        Exec("UPDATE KORVA_VEN.ROMANEIO SET SQ_PRODUTO_PREDOMINANTE = 3 WHERE SEQUENCIAL_ROMANEIO = " + N(romaneio));
        Pedido(romaneio * 10, romaneio);
        Item(romaneio * 100, romaneio * 10, 1, 2, 10, 10.6, 8.5);
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + N(romaneio) + "); END;");
        Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(" + N(romaneio) + ", 1); END;");
        EXPECT_EQ(Rows("SELECT PRODUTO_PREDOMINANTE, NVL(CEAN, ' ') FROM KORVA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = " +
                       N(romaneio)),
                  (testsupport::RowSet{{corte, *c.gtin ? c.gtin : " "}}));
    }
}

// An invoice undone before its list's manifest leaves typing goes off it:
// its document row and its share of the totals, so that neither the
// manifest sent later declares an NF-e that is no more, nor does it take the
// next list's invoice that gets the freed NF-e key. Once the manifest is
// with the tax authority (a cancelled one excepted) the undo is refused.
TEST_F(Faturar, UndoTakesTheInvoiceOffTheListsManifestInTyping) {
    CidadesDosClientes();
    const struct {
        const char* situacao;  // of the manifest when the undo runs
        bool desfaz;
    } casos[] = {{"D", true}, {"P", false}, {"A", false}, {"E", false}, {"C", true}};
    int romaneio = 30;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        Exec("DELETE FROM KORVA_FIS.MDFE_DOCUMENTO");
        Exec("DELETE FROM KORVA_FIS.MDFE");
        romaneio += 2;
        Romaneio(romaneio);
        for (int k : {1, 2}) {
            Pedido(romaneio * 10 + k, romaneio);
            Item(romaneio * 100 + k, romaneio * 10 + k, 1, 2 * k, 10 * k, 10.6 * k, 8.5);
        }
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + N(romaneio) + "); END;");
        Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(" + N(romaneio) + ", 1); END;");
        auto nota = [&](int pedido) {
            return Rows("SELECT ID_NOTA_FISCAL, NOTA_SAIDA, VALOR_TOTAL, PESO_BRUTO FROM KORVA_MAT.NOTA_SAIDA "
                        "WHERE SEQUENCIAL_PEDIDO = " + N(pedido));
        };
        const auto fica = nota(romaneio * 10 + 1), sai = nota(romaneio * 10 + 2);
        ASSERT_EQ(fica.size(), 1u);
        ASSERT_EQ(sai.size(), 1u);
        const std::string documentos = "SELECT ID_NOTA_FISCAL FROM KORVA_FIS.MDFE_DOCUMENTO ORDER BY 1";
        const std::string totais = "SELECT TOTAL_QUANTIDADE_NFE, TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_PESO_BRUTO_CARGA "
                                   "FROM KORVA_FIS.MDFE";
        const testsupport::RowSet ambas{{fica[0][0]}, {sai[0][0]}};
        ASSERT_EQ(Rows(documentos), ambas);
        const auto antes = Rows(totais);
        ASSERT_EQ(D(antes[0][0]), 2);
        Exec(std::string("UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = '") + c.situacao + "'");

        try {
            Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(" + N(romaneio) + ", " +
                 N(romaneio * 10 + 2) + "); END;");
            EXPECT_TRUE(c.desfaz) << "undone";
        } catch (const std::exception& e) {
            ASSERT_FALSE(c.desfaz) << e.what();
            EXPECT_NE(std::string(e.what()).find("A nota de saída " + S(sai[0][1]) + " está no MDF-e 1 (" +
                                                 (c.situacao[0] == 'P' ? "Em Processamento"
                                                  : c.situacao[0] == 'A' ? "Autorizada"
                                                                         : "Encerrada") +
                                                 "): o faturamento não pode ser desfeito."),
                      std::string::npos)
                << e.what();
        }
        if (!c.desfaz) {
            EXPECT_EQ(Notas(romaneio), 2);
            EXPECT_EQ(Rows(documentos), ambas);
            EXPECT_EQ(Rows(totais), antes);
            continue;
        }
        ASSERT_EQ(Notas(romaneio), 1);
        if (c.situacao[0] == 'C') {  // a cancelled manifest is left as it was sent
            EXPECT_EQ(Rows(documentos), ambas);
            continue;
        }
        EXPECT_EQ(Rows(documentos), (testsupport::RowSet{{fica[0][0]}}));
        EXPECT_EQ(Rows(totais), (testsupport::RowSet{{1.0, fica[0][2], fica[0][3]}}));

        // The next list's invoice takes the freed NF-e key and stays off the manifest.
        Romaneio(romaneio + 1);
        Pedido((romaneio + 1) * 10 + 1, romaneio + 1);
        Item((romaneio + 1) * 100 + 1, (romaneio + 1) * 10 + 1, 1, 1, 5, 5.3, 8.5);
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + N(romaneio + 1) + "); END;");
        ASSERT_EQ(nota((romaneio + 1) * 10 + 1)[0][0], sai[0][0]);
        EXPECT_EQ(Rows(documentos), (testsupport::RowSet{{fica[0][0]}}));
    }
}

// A list billed again after its manifest was made: the new invoice joins the
// manifest while it is in typing; once sent (also being cancelled) the
// manifest keeps what the tax service holds and the new invoice alone goes
// on a new manifest of its own, with its own count, value and weight. A
// cancelled or denied manifest, or a closed one whose journey is over,
// holds no document: the next one carries both.
TEST_F(Faturar, AListBilledAgainPutsOnANewManifestOnlyTheInvoicesNoManifestInForceCarries) {
    CidadesDosClientes();
    const struct {
        const char* situacao;  // of the list's manifest when it is billed again
        bool novo;             // a second manifest is made
        bool ambas;            // ... carrying the first invoice too
    } casos[] = {{"D", false, false}, {"P", true, false}, {"A", true, false},
                 {"G", true, true},   {"E", true, true},   {"C", true, true}};
    int romaneio = 50;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        Exec("DELETE FROM KORVA_FIS.MDFE_DOCUMENTO");
        Exec("DELETE FROM KORVA_FIS.MDFE");
        romaneio += 1;
        Romaneio(romaneio);
        auto pedido = [&](int k) {
            Pedido(romaneio * 10 + k, romaneio);
            Item(romaneio * 100 + k, romaneio * 10 + k, 1, 2 * k, 10 * k, 10.6 * k, 8.5);
            Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + N(romaneio) + "); END;");
            Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(" + N(romaneio) + ", 1); END;");
            const auto n = Rows("SELECT ID_NOTA_FISCAL, VALOR_TOTAL, PESO_BRUTO FROM KORVA_MAT.NOTA_SAIDA "
                                "WHERE SEQUENCIAL_PEDIDO = " + N(romaneio * 10 + k));
            EXPECT_EQ(n.size(), 1u);
            return n.empty() ? std::vector<rtl::Variant>(3) : n[0];
        };
        const auto nf1 = pedido(1);
        ASSERT_EQ(S(Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDFE")), "1");
        const std::string m1 = S(Scalar("SELECT ID_MDFE FROM KORVA_FIS.MDFE"));
        Exec(std::string("UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = '") + c.situacao + "'");
        const auto nf2 = pedido(2);
        ASSERT_EQ(Notas(romaneio), 2);

        auto documentos = [&](const std::string& id) {
            return Rows("SELECT ID_NOTA_FISCAL FROM KORVA_FIS.MDFE_DOCUMENTO WHERE ID_MDFE = " + id + " ORDER BY 1");
        };
        // count, goods value and gross weight of the invoices given
        auto totais = [&](const std::string& id, std::vector<const std::vector<rtl::Variant>*> notas) {
            const auto t = Rows("SELECT TOTAL_QUANTIDADE_NFE, TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_PESO_BRUTO_CARGA "
                                "FROM KORVA_FIS.MDFE WHERE ID_MDFE = " + id);
            ASSERT_EQ(t.size(), 1u);
            double valor = 0, peso = 0;
            for (const auto* n : notas) valor += D((*n)[1]), peso += D((*n)[2]);
            EXPECT_EQ(D(t[0][0]), double(notas.size()));
            EXPECT_NEAR(D(t[0][1]), valor, 0.001);
            EXPECT_NEAR(D(t[0][2]), peso, 0.0001);
        };
        const testsupport::RowSet so1{{nf1[0]}}, so2{{nf2[0]}}, as2{{nf1[0]}, {nf2[0]}};
        if (!c.novo) {
            EXPECT_EQ(S(Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDFE")), "1");
            EXPECT_EQ(documentos(m1), as2);
            totais(m1, {&nf1, &nf2});
            continue;
        }
        const std::string manifestos = S(Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDFE"));
        EXPECT_EQ(manifestos, "2");
        if (manifestos != "2") continue;
        const std::string m2 = S(Scalar("SELECT MAX(ID_MDFE) FROM KORVA_FIS.MDFE"));
        // the first manifest is left as it was sent
        EXPECT_EQ(documentos(m1), so1);
        totais(m1, {&nf1});
        EXPECT_EQ(S(Scalar("SELECT SITUACAO_MDFE FROM KORVA_FIS.MDFE WHERE ID_MDFE = " + m1)), c.situacao);
        EXPECT_EQ(S(Scalar("SELECT SITUACAO_MDFE FROM KORVA_FIS.MDFE WHERE ID_MDFE = " + m2)), "D");
        EXPECT_EQ(documentos(m2), c.ambas ? as2 : so2);
        if (c.ambas) totais(m2, {&nf1, &nf2});
        else totais(m2, {&nf2});

        // Every invoice on a manifest in force and none in typing: generated
        // again, no empty manifest is made.
        Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = " + m2);
        Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(" + N(romaneio) + ", 1); END;");
        EXPECT_EQ(S(Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDFE")), "2");
        EXPECT_EQ(documentos(m2), c.ambas ? as2 : so2);
    }
}

// The load's truck and trailers are what its manifest declares, from their
// fleet equipment: a rigid truck as a truck with its body, tare and
// capacity, a tractor with the trailers behind it, each trailer by its
// plate with its own tare, capacity, body and state, instead of every
// truck going as a tractor with no trailer (refused by the tax service:
// rejection 523) and a tare of 0. A truck the fleet does not know goes as
// "other" alone and as a tractor with trailers.
TEST_F(Faturar, TheManifestDeclaresTheLoadsTruckAndTrailersFromTheirEquipment) {
    EmiteManifestos();
    const struct {
        int id;
        const char *placa, *rodado, *carroceria;
        double tara, kg, m3;
        const char* uf;
    } frota[] = {{801, "ABC-1D23", "01", "02", 6500.4, 8000, 40, "PR"},
                 {802, "DEF-2E34", "03", "00", 8200, 0, 0, "PR"},
                 {803, "GHI 3F45", "00", "05", 7100, 27000, 90, "SC"}};
    for (const auto& e : frota)
        Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, TIPO_RODADO, "
             "TIPO_CARROCERIA, TARA_KG, CAPACIDADE_CARGA, CAPACIDADE_M3, UF_PLACA) VALUES (" + N(e.id) + ", 'VEICULO', '" +
             e.placa + "', '" + e.rodado + "', '" + e.carroceria + "', " + N(e.tara) + ", " + N(e.kg) + ", " + N(e.m3) +
             ", '" + e.uf + "')");
    using V = std::vector<std::string>;
    const struct {
        const char* caso;
        const char* carga;  // the load's truck (its equipment and plate) and trailer plates
        V tracao;           // placa, tpRod, tpCar, tara, capKG
        V reboques;         // per trailer: placa, tara, capKG, capM3, tpCar, UF
    } casos[] = {
        {"rigid truck", "CODIGO_VEICULO = 801", {"ABC1D23", "01", "02", "6500", "8000"}, {}},
        {"tractor and trailer", "CODIGO_VEICULO = 802, PLACA_VEICULO = 'DEF2E34', PLACA_CARRETA = 'GHI-3F45'",
         {"DEF2E34", "03", "00", "8200", "0"}, {"GHI3F45|7100|27000|90|05|SC"}},
        {"tractor, trailer and one the fleet does not know",
         "CODIGO_VEICULO = 802, PLACA_VEICULO = 'DEF2E34', PLACA_CARRETA = 'GHI-3F45', PLACA_CARRETA2 = 'JKL4G56'",
         {"DEF2E34", "03", "00", "8200", "0"}, {"GHI3F45|7100|27000|90|05|SC", "JKL4G56|0|0|<ausente>|02|<ausente>"}},
        {"tractor by its plate", "PLACA_VEICULO = 'DEF2E34', PLACA_CARRETA = 'GHI3F45'",
         {"DEF2E34", "03", "00", "8200", "0"}, {"GHI3F45|7100|27000|90|05|SC"}},
        {"unknown truck alone", "PLACA_VEICULO = 'MNO5H67'", {"MNO5H67", "06", "02", "0", "<ausente>"}, {}},
        {"unknown truck with a trailer", "PLACA_VEICULO = 'MNO5H67', PLACA_CARRETA = 'JKL4G56'",
         {"MNO5H67", "03", "02", "0", "<ausente>"}, {"JKL4G56|0|0|<ausente>|02|<ausente>"}},
    };
    int romaneio = 80;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ++romaneio;
        ListaComManifesto(romaneio, {1}, c.carga);
        const double id = D(Scalar("SELECT MAX(ID_MDFE) FROM KORVA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = " + N(romaneio)));
        ASSERT_GT(id, 0);
        const std::string xml = XmlDoManifesto(id);
        const std::string rodo = "//m:infModal/m:rodo/";
        V tracao;
        for (const char* campo : {"placa", "tpRod", "tpCar", "tara", "capKG"})
            tracao.push_back(edoc_test::Valor(xml, rodo + "m:veicTracao/m:" + campo));
        EXPECT_EQ(tracao, c.tracao);
        V reboques;
        const auto n = edoc_test::Valores(xml, rodo + "m:veicReboque/m:placa").size();
        for (size_t k = 1; k <= n; ++k) {
            std::string r;
            for (const char* campo : {"placa", "tara", "capKG", "capM3", "tpCar", "UF"})
                r += std::string(r.empty() ? "" : "|") +
                     edoc_test::Valor(xml, rodo + "m:veicReboque[" + std::to_string(k) + "]/m:" + campo);
            reboques.push_back(r);
        }
        EXPECT_EQ(reboques, c.reboques);
    }
}

// A company whose street and town, or a driver whose name (the employee's
// or the one typed on the list), run past the 60 characters the manifest
// keeps: the manifest is made with their first 60, which its text carries
// and its MDF-e declares within the schema, instead of stopping with
// ORA-12899 and taking the billing that generates it down with it.
TEST_F(Faturar, TheManifestKeepsTheFirstSixtyCharactersOfALongAddressTownOrDriver) {
    EmiteManifestos();
    const std::string rua = "RODOVIA BR-163 KM 245 SENTIDO NORTE, LOTE INDUSTRIAL 12 QUADRA 4",
                      cidade = "CURITIBA - DISTRITO INDUSTRIAL DA CIDADE INDUSTRIAL DE CURITIBA CIC",
                      empregado = "JOSE DA SILVA PEREIRA DOS SANTOS OLIVEIRA DE ALBUQUERQUE E SOUZA NETO",
                      digitado = "JOAO CARLOS DE ANDRADE MONTEIRO FIGUEIREDO CAVALCANTI BARBOSA FILHO";
    for (const std::string* t : {&rua, &cidade, &empregado, &digitado}) ASSERT_GT(t->size(), 60u) << *t;
    Exec("UPDATE KORVA_FIS.EMPRESA SET ENDERECO = '" + rua + "', CIDADE = '" + cidade + "' WHERE CODIGO_EMPRESA = 1");
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET NOME = '" + empregado + "' WHERE CODIGO_FUNCIONARIO = 91");
    const struct {
        std::string carga;
        const std::string& motorista;
        bool comCpf;  // the employee's entity gives the CPF the MDF-e needs to pass its schema
    } casos[] = {{"", empregado, true}, {"CODIGO_MOTORISTA = NULL, NOME_MOTORISTA = '" + digitado + "'", digitado, false}};
    int romaneio = 60;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motorista);
        ++romaneio;
        ListaComManifesto(romaneio, {1}, c.carga);
        const auto manifesto =
            Rows("SELECT M.ID_MDFE, M.EMITENTE_LOGRADOURO, M.EMITENTE_MUNICIPIO, D.NOME FROM KORVA_FIS.MDFE M, "
                 "KORVA_FIS.MDFE_MOTORISTA D WHERE D.ID_MDFE = M.ID_MDFE AND M.SEQUENCIAL_ROMANEIO = " + N(romaneio));
        ASSERT_EQ(manifesto.size(), 1u);
        const std::vector<std::string> esperado{rua.substr(0, 60), cidade.substr(0, 60), c.motorista.substr(0, 60)};
        EXPECT_EQ((std::vector<std::string>{S(manifesto[0][1]), S(manifesto[0][2]), S(manifesto[0][3])}), esperado);
        const auto texto = TextoDoManifesto(D(manifesto[0][0]));
        std::vector<std::string> linhas;
        for (int i = 0; i < texto->Count(); ++i) linhas.push_back(texto->Strings(i));
        EXPECT_EQ((std::vector<std::string>{Campo(linhas, "xLgr_31"), Campo(linhas, "xMun_36"),
                                            Campo(linhas, "xNome_rodo_13")}),
                  esperado);
        if (!c.comCpf) continue;
        const std::string xml = XmlDoManifesto(D(manifesto[0][0]));
        EXPECT_EQ((std::vector<std::string>{edoc_test::Valor(xml, "//m:emit/m:enderEmit/m:xLgr"),
                                            edoc_test::Valor(xml, "//m:emit/m:enderEmit/m:xMun"),
                                            edoc_test::Valor(xml, "//m:condutor/m:xNome")}),
                  esperado);
    }
}

// A company without a street number in its register: the manifest made at
// billing declares the issuer's number as "SN", which the MDF-e's address
// requires, and its MDF-e passes the schema.
TEST_F(Faturar, TheManifestOfACompanyWithoutAStreetNumberDeclaresItAsSN) {
    EmiteManifestos();
    Exec("UPDATE KORVA_FIS.EMPRESA SET NUMERO = NULL WHERE CODIGO_EMPRESA = 1");
    ListaComManifesto(61, {1});
    const double id = D(Scalar("SELECT MAX(ID_MDFE) FROM KORVA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 61"));
    const auto texto = TextoDoManifesto(id);
    std::vector<std::string> linhas;
    for (int i = 0; i < texto->Count(); ++i) linhas.push_back(texto->Strings(i));
    EXPECT_EQ(Campo(linhas, "nro_32"), "SN");
    EXPECT_EQ(edoc_test::Valor(XmlDoManifesto(id), "//m:emit/m:enderEmit/m:nro"), "SN");
}

// The places of a full load are declared together, both or none (the
// group needs both): a load with one postal code only goes without them
// and its MDF-e still passes the schema.
TEST_F(Faturar, TheManifestDeclaresTheLoadsPostalCodesOnlyWithBoth) {
    EmiteManifestos();
    using V = std::vector<std::string>;
    const struct {
        const char* ceps;
        V carrega, descarrega;
    } casos[] = {
        {"CEP_INICIAL = '85000-000', CEP_FINAL = '86000-000'", {"85000000"}, {"86000000"}},
        {"CEP_INICIAL = '85000-000'", {}, {}},
        {"CEP_FINAL = '86000-000'", {}, {}},
    };
    int romaneio = 70;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ceps);
        ++romaneio;
        ListaComManifesto(romaneio, {1}, std::string("TIPO_CARGA = '05', SQ_PRODUTO_PREDOMINANTE = 1, ") + c.ceps);
        const std::string xml =
            XmlDoManifesto(D(Scalar("SELECT MAX(ID_MDFE) FROM KORVA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = " + N(romaneio))));
        EXPECT_EQ(edoc_test::Valor(xml, "//m:prodPred/m:xProd"), "PICANHA");
        EXPECT_EQ(edoc_test::Valores(xml, "//m:infLotacao/m:infLocalCarrega/m:CEP"), c.carrega);
        EXPECT_EQ(edoc_test::Valores(xml, "//m:infLotacao/m:infLocalDescarrega/m:CEP"), c.descarrega);
    }
}

// A load unloaded in two states goes on one manifest for each (one MDF-e
// per unloading state): each with its state's invoices, towns, count, value
// and weight and that state as its last, instead of one manifest of the
// whole load whose last state (the "highest" of the towns') disagrees with
// the towns of the other state (rejection 612). A load unloaded in one
// state, the plant's own or another, keeps its one manifest; generated
// again, nothing is added. The count, value and weight are those of the
// invoices each lists, whatever else it holds.
TEST_F(Faturar, ALoadUnloadedInTwoStatesGoesOnOneManifestForEachState) {
    EmiteManifestos();
    struct Cidade {
        const char *nome, *uf, *ibge;
    };
    const Cidade campinas{"CAMPINAS", "SP", "3509502"}, bh{"BELO HORIZONTE", "MG", "3106200"},
        rio{"RIO DE JANEIRO", "RJ", "3304557"}, salvador{"SALVADOR", "BA", "2927408"},
        curitiba{"CURITIBA", "PR", "4106902"};
    using V = std::vector<std::string>;
    const struct {
        Cidade primeira, segunda;  // the towns of the customers of the list's two invoices
        std::vector<V> manifestos;  // per manifest: UFFim, its unloading towns, its invoices (1, 2)
    } casos[] = {
        {campinas, bh, {{"SP", "3509502", "1"}, {"MG", "3106200", "2"}}},
        {bh, bh, {{"MG", "3106200", "1 2"}}},
        {bh, rio, {{"MG", "3106200", "1"}, {"RJ", "3304557", "2"}}},
        {salvador, salvador, {{"BA", "2927408", "1 2"}}},
        {curitiba, campinas, {{"PR", "4106902", "1"}, {"SP", "3509502", "2"}}},
        // The second in no town the registry knows: with the first's state,
        // in none of its towns, so in none of its totals either.
        {campinas, {"LUGAR NENHUM", "SP", ""}, {{"SP", "3509502", "1"}}},
    };
    int romaneio = 90;
    for (const auto& c : casos) {
        ++romaneio;
        SCOPED_TRACE(std::string(c.primeira.nome) + " / " + c.segunda.nome);
        for (const auto& [cliente, cidade] : {std::pair{1, c.primeira}, std::pair{2, c.segunda}})
            Exec(std::string("UPDATE KORVA_FIN.CLIENTE SET CIDADE = '") + cidade.nome + "', UF = '" + cidade.uf +
                 "' WHERE CODIGO_CLIENTE = " + N(cliente));
        ListaComManifesto(romaneio, {1, 2});
        const auto notas = Rows("SELECT F.CHAVE_ACESSO, N.VALOR_TOTAL, N.PESO_BRUTO FROM KORVA_MAT.NOTA_SAIDA N, "
                                "KORVA_NFE.NOTA_FISCAL F WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                                "AND N.SEQUENCIAL_ROMANEIO = " + N(romaneio) + " ORDER BY N.SEQUENCIAL_PEDIDO");
        ASSERT_EQ(notas.size(), 2u);
        const std::string manifestos =
            "SELECT ID_MDFE FROM KORVA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = " + N(romaneio) + " ORDER BY ID_MDFE";
        const auto ids = Rows(manifestos);
        EXPECT_EQ(ids.size(), c.manifestos.size());
        if (ids.size() != c.manifestos.size()) continue;
        std::vector<std::string> chaves;
        for (size_t m = 0; m < ids.size(); ++m) {
            SCOPED_TRACE(m);
            const std::string xml = XmlDoManifesto(D(ids[m][0]));
            const V& esperado = c.manifestos[m];
            EXPECT_EQ(edoc_test::Valor(xml, "//m:ide/m:UFFim"), esperado[0]);
            EXPECT_EQ(edoc_test::Valor(xml, "//m:ide/m:UFIni"), "PR");
            EXPECT_EQ(edoc_test::Valores(xml, "//m:infDoc/m:infMunDescarga/m:cMunDescarga"), V{esperado[1]});
            V chNFe;
            double valor = 0, peso = 0;
            for (char k : esperado[2])
                if (k != ' ') {
                    const auto& n = notas[size_t(k - '1')];
                    chNFe.push_back(S(n[0]));
                    valor += D(n[1]);
                    peso += D(n[2]);
                }
            EXPECT_EQ(edoc_test::Valores(xml, "//m:infMunDescarga/m:infNFe/m:chNFe"), chNFe);
            EXPECT_EQ(edoc_test::Valor(xml, "//m:tot/m:qNFe"), std::to_string(chNFe.size()));
            EXPECT_NEAR(std::stod(edoc_test::Valor(xml, "//m:tot/m:vCarga")), valor, 0.001);
            EXPECT_NEAR(std::stod(edoc_test::Valor(xml, "//m:tot/m:qCarga")), peso + 0.0001, 0.00001);
            chaves.push_back(edoc_test::Valor(xml, "//m:infMDFe/@Id"));
        }
        EXPECT_EQ(std::set<std::string>(chaves.begin(), chaves.end()).size(), chaves.size()) << "one key each";
        Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(" + N(romaneio) + ", 1); END;");
        EXPECT_EQ(Rows(manifestos), ids);
        EXPECT_EQ(D(Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDFE_DOCUMENTO D, KORVA_FIS.MDFE M WHERE "
                           "M.ID_MDFE = D.ID_MDFE AND M.SEQUENCIAL_ROMANEIO = " + N(romaneio))),
                  2);
    }
}

// The CT-e a carrier issues for the list's invoice counts on the list, and
// counts as authorised once the manager records the service's authorisation
// on the CT-e itself.
TEST_F(Faturar, TheListCountsItsInvoicesCTeAndThoseAuthorised) {
    fiscaltest::PastaDoTeste pasta("fat-cte-");
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
         "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (5, 'TRANSPORTES CINCO', 1)");
    Romaneio(30);
    Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 5 WHERE SEQUENCIAL_ROMANEIO = 30");
    Pedido(301, 30);
    Item(3011, 301, 1, 2, 10, 10.6, 8.5);
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrYes);
    Fatura(30);
    ASSERT_EQ(Notas(30), 1);
    // the carrier's CT-e of the invoice, in typing, as its freight issue leaves it
    Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) VALUES (3001, 1, 3001, 'D')");
    Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA) "
         "SELECT 3001, SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 30");
    auto contagem = [&] {
        Abre(30);
        return std::pair{D(f->Q_Romaneio->FieldByName("QTD_CTE").Value()),
                         D(f->Q_Romaneio->FieldByName("QTD_CTE_AUTORIZADOS").Value())};
    };
    EXPECT_EQ(contagem(), (std::pair{1.0, 0.0}));

    billing_test::MarcaRomaneio(erp.Ui(), f, 30);
    bool gerenciador = false;
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& m) {
        gerenciador = true;
        U_KORVA::TRetornoManager r;
        r.id_documento = 3001;
        r.situacao = "A";
        r.dataAutorizacao = "02/03/2026 10:15:30";
        r.protocolo = "135260000003001";
        m.setarSituacaoCTeAutorizado(r);
        erp.Ui().CloseForm(&m);
    });
    ASSERT_TRUE(erp.Ui().Click(f->b_eDoc));
    ASSERT_TRUE(gerenciador);
    EXPECT_EQ(S(Scalar("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 3001")), "A");
    EXPECT_EQ(contagem(), (std::pair{1.0, 1.0}));
}

// ---- renumbering of the titles -----------------------------------------------------------

TEST_F(Faturar, TitlesTakeTheInvoiceNumber) {
    Romaneio(1);
    Romaneio(2, 1, 1);
    Pedido(10, 1);
    Pedido(20, 2);
    auto nota = [&](int seq, int numero, int pedido, int romaneio) {
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SITUACAO, "
             "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (" +
             N(seq) + ", " + N(numero) + ", 1, 'G', " + N(pedido) + ", " + N(romaneio) + ", 1)");
    };
    auto titulo = [&](int seq, const char* numero, int nota, int pedido, double valor, double icmsst) {
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, "
             "VALOR_ICMSST_ANTECIPADO) VALUES (" + N(seq) + ", '" + numero + "', " + N(valor) + ", " + N(icmsst) + ")");
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (" +
             N(seq) + ", " + N(seq) + ", " + N(pedido) + ", " + N(nota) + ")");
    };
    nota(1, 501, 10, 1);
    nota(2, 502, 20, 2);  // the child's
    nota(3, 499, 10, 1);  // NF-e text already generated: left alone
    Exec("INSERT INTO KORVA_MAT.ARQUIVO_TEXTO_NFE (SEQUENCIAL_NOTA_SAIDA) VALUES (3)");
    titulo(1, "P10-1", 1, 10, 50, 0);
    titulo(2, "P10-2", 1, 10, 7.5, 7.5);  // the anticipated ICMS-ST title
    titulo(3, "P20-1", 2, 20, 80, 0);
    titulo(4, "X-1", 3, 10, 10, 0);
    vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    f = F_Faturamento;
    f->Q_Atualiza_Nr_Titulo->ParamByName("ROMANEIO").SetAsFloat(1);
    f->Q_Atualiza_Nr_Titulo->ExecSQL();
    EXPECT_EQ(Rows("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER ORDER BY 1"),
              (testsupport::RowSet{{"501-1"}, {"502-1"}, {"ICMS Antecipado / 501-2"}, {"X-1"}}));

    // The meat-trader invoices: every title of the list's order and the
    // payable titles take the order's lowest invoice number.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'D-' || SEQUENCIAL_TITULO_RECEBER");
    for (auto [seq, numero] : {std::pair{1, "AB12-3"}, std::pair{2, "XY77"}}) {
        Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO) VALUES (" + N(seq) + ", '" +
             numero + "')");
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_PAGAR (ID_RELACIONAMENTO_TITULO_PAGAR, "
             "SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_SAIDA) VALUES (" + N(seq) + ", " + N(seq) + ", 3)");
    }
    f->Q_Atualiza_Nr_Titulo_Dovozeda->ParamByName("ROMANEIO").SetAsFloat(1);
    f->Q_Atualiza_Nr_Titulo_Dovozeda->ExecSQL();
    EXPECT_EQ(Rows("SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER ORDER BY 1"),
              (testsupport::RowSet{{1.0, "499-1"}, {2.0, "ICMS Antecipado / 499-2"}, {3.0, "D-3"}, {4.0, "499-4"}}));
    EXPECT_EQ(Rows("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_PAGAR ORDER BY SEQUENCIAL_TITULO_PAGAR"),
              (testsupport::RowSet{{"AB499-3"}, {"XY499-2"}}));
}

// ---- release of a weight divergence ------------------------------------------------------

// Lists 1 and 2 went on weighing 7, 100 kg over the tolerance. SUPERVISOR
// may release, and answers to GERENTE, whose personal e-mail gets the notice.
class LiberacaoPeso : public Faturar {
protected:
    void SetUp() override {
        Faturar::SetUp();
        Exec("CREATE USER SUPERVISOR IDENTIFIED BY segredo1");
        Exec("CREATE USER KORVA IDENTIFIED BY korva9");
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET LIBERA_CARREGAMENTO_DIVERGENTE = 0");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, LIBERA_CARREGAMENTO_DIVERGENTE) "
             "VALUES (91, 'SUPERVISORA', 'SUPERVISOR', 1)");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (9, 709, 'GERENTE', 1)");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) "
             "VALUES (92, 'GERENTE', 'GERENTE', 9)");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO) VALUES (92, 91)");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
             "VALUES (1, 9, 'gerente@frigoum.com.br', 'PE')");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
             "VALUES (2, 9, 'financeiro@frigoum.com.br', 'FI')");
        Pesagem(7, 2150);
        Romaneio(1, 1, 0, 7);
        Romaneio(2, 1, 0, 7);
        Pedido(10, 1);
        Item(100, 10, 1, 10, 990, 1000, 5);
        Pedido(20, 2);
        Item(200, 20, 1, 10, 990, 1000, 5);
    }
    void ServidorDeCorreio(int porta) {
        Exec("UPDATE KORVA_FIS.EMPRESA SET SMTP = '127.0.0.1', PORTA = " + N(porta) +
             ", MAIL_FATURAMENTO_SAIDA = 'faturamento@frigoum.com.br', POSSUI_CONEXAO_SEGURA_SSL = 0, "
             "UTILIZA_AUTENTICACAO_SERVIDOR = 0 WHERE CODIGO_EMPRESA = 1");
    }
    template <class Dialogo>
    void Digita(Dialogo& d, const std::string& usuario, const std::string& senha) {
        d.Usuario->SetText("");
        erp.Ui().Type(d.Usuario, usuario);
        d.Senha->SetText("");
        erp.Ui().Type(d.Senha, senha);
        erp.Ui().Click(d.B_OK);
    }
    // The weight check: first a user without the right, then the
    // supervisor with a short and then a proper justification.
    void Libera() {
        int login = 0;
        erp.Ui().OnModal<TF_Verifica_Senha>("TF_Verifica_Senha", [&](TF_Verifica_Senha& s) {
            if (login++ == 0)
                Digita(s, "korva", "korva9");
            else
                Digita(s, "supervisor", "segredo1");
        });
        erp.Ui().OnModal<TF_PesagemJustificativaDivergenciaCarregamento>(
            "TF_PesagemJustificativaDivergenciaCarregamento", [&](TF_PesagemJustificativaDivergenciaCarregamento& j) {
                j.mmJustificativa->SetText("          x");  // ten blanks and a letter
                erp.Ui().Click(j.B_Gravar);
                EXPECT_TRUE(j.Visible());
                j.mmJustificativa->SetText("  Carga de miúdos a granel pesada fora ");
                erp.Ui().Click(j.B_Gravar);
            });
        erp.Ui().OnModal<TF_VerificaPeso>("TF_VerificaPeso", [&](TF_VerificaPeso& v) {
            EXPECT_EQ(v.lbl_dif_peso_bruto->Caption(), "150,000");
            // The weighing and the lists of the weighing read whole, up to
            // the weighing's date and time.
            for (auto [nome, texto] : {std::pair{"txtPesagem", "7 - ABC1D23 - 02/03/2026 00:00"},
                                       std::pair{"txtRomaneios", "1, 2"},
                                       // the list being billed loaded its own half of the truck
                                       std::pair{"txtPesoLiquidoRomaneio", "990,000"},
                                       std::pair{"txtQtdeCaixasRomaneio", "10"},
                                       std::pair{"txtPesoBrutoRomaneio", "1.000,000"},
                                       std::pair{"txtPesoLiquidoRomaneios", "1.980,000"},
                                       std::pair{"txtQtdeCaixasRomaneios", "20"},
                                       std::pair{"txtPesoBrutoRomaneios", "2.000,000"},
                                       // hooks and pallets weigh in kilos to the gram like the rest
                                       std::pair{"txtPesoGanchos", "0,000"}, std::pair{"txtPesoPallet", "0,000"}}) {
                auto* t = dynamic_cast<vcl::TControl*>(v.FindComponent(nome));
                ASSERT_NE(t, nullptr) << nome;
                EXPECT_EQ(t->Caption(), texto);
                EXPECT_GE(t->Width, vcl::ScreenTextWidth(t, t->Caption())) << nome;
            }
            erp.Ui().Click(v.btnLiberar);
            EXPECT_TRUE(v.Visible());
            erp.Ui().Click(v.btnLiberar);
        });
        erp.Ui().AnswerTo("Confirma a geração do Faturamento", vcl::mrNo);
        Fatura(1);
        EXPECT_TRUE(erp.Ui().Shown("Usuário sem permissão para Liberar Divergência de Peso!"));
        EXPECT_TRUE(erp.Ui().Shown("A justificativa deverá conter pelo menos 10 (Dez) caracteres!"));
        EXPECT_TRUE(erp.Ui().Shown("Confirma a geração do Faturamento"));  // released: the billing goes on
    }
    // Every list of the weighing released by the supervisor.
    void ConfereLiberacao() {
        EXPECT_EQ(Rows("SELECT SEQUENCIAL_ROMANEIO, DIFERENCA_PESO, USUARIO_LIBERACAO_PESO, "
                       "JUSTIFICATIVA_LIBERACAO_PESO, TO_CHAR(DATA_LIBERACAO_PESO, 'DD/MM/YYYY') "
                       "FROM KORVA_VEN.ROMANEIO ORDER BY 1"),
                  (testsupport::RowSet{{1.0, 150.0, "SUPERVISOR", "  Carga de miúdos a granel pesada fora ",
                                        "02/03/2026"},
                                       {2.0, 150.0, "SUPERVISOR", "  Carga de miúdos a granel pesada fora ",
                                        "02/03/2026"}}));
    }
    // The release with the company's mail server there: what it received.
    std::vector<edoc_test::TServidorSmtp::TMensagem> LiberaComCorreio() {
        edoc_test::TServidorSmtp::TOpcoes opcoes;
        opcoes.starttls = false;
        opcoes.usuario.clear();
        edoc_test::TServidorSmtp smtp(opcoes);
        ServidorDeCorreio(smtp.Porta());
        Libera();
        ConfereLiberacao();
        return smtp.Mensagens();
    }
};

TEST_F(LiberacaoPeso, ReleaseMarksEveryListOfTheWeighingAndMailsTheSuperiors) {
    const auto mensagens = LiberaComCorreio();
    ASSERT_EQ(mensagens.size(), 1u);
    const auto& m = mensagens[0];
    EXPECT_EQ(m.remetente, "faturamento@frigoum.com.br");
    EXPECT_EQ(m.destinatarios, std::vector<std::string>{"gerente@frigoum.com.br"});
    EXPECT_EQ(Assunto(m.dados), "Liberação Romaneio 1, 2 com divergência de peso");
    const std::string texto = Texto(m.dados);
    for (const char* parte : {"Em 02/03/2026 10:00:00 o usuário SUPERVISOR, liberou para faturamento o romaneio 1, 2 "
                              "que apresenta uma diferença de pesagem no Balanção de ",
                              "2150 kg", "Justificativa da liberação: Carga de miúdos a granel "
                              "pesada fora\r", "\"Relatório de Divergências Balanção X Carregamento\""})
        EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;
    // The template's carriage returns reach the reader as line breaks.
    EXPECT_EQ(LinhasDoTexto(m.dados), (std::vector<std::string>{
                  "Em 02/03/2026 10:00:00 o usuário SUPERVISOR, liberou para faturamento o romaneio 1, 2 que "
                  "apresenta uma diferença de pesagem no Balanção de     150.000 kg. ",
                  "",
                  "Peso Balanção:        2150 kg ",
                  "Peso Carregamento:    2000.000 kg ",
                  "",
                  "Justificativa da liberação: Carga de miúdos a granel pesada fora",
                  "",
                  "Para maiores detalhes sobre as diferenças apresentadas, utilizar o  "
                  "\"Relatório de Divergências Balanção X Carregamento\""}));

    // Released, the same weighing bills on without the check.
    erp.Ui().ClearLog();
    erp.Ui().AnswerTo("Confirma a geração do Faturamento", vcl::mrNo);
    Fatura(2);
    EXPECT_TRUE(erp.Ui().Shown("Confirma a geração do Faturamento"));
    ConfereLiberacao();  // the stored difference and the release stay
}

// The superiors' addresses pass as one short text: the list is cut after
// the last address that fits whole, never inside one (a cut domain would
// mail the internal notice to another organisation, a cut name would have
// the server refuse the whole notice).
struct CasoDestinatarios {
    const char* nome;
    std::vector<std::string> enderecos, recebem;
};
void PrintTo(const CasoDestinatarios& c, std::ostream* os) { *os << c.nome; }

class LiberacaoPesoDestinatarios : public LiberacaoPeso, public ::testing::WithParamInterface<CasoDestinatarios> {};

TEST_P(LiberacaoPesoDestinatarios, LongListKeepsOnlyWholeAddresses) {
    Exec("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL");
    const CasoDestinatarios& c = GetParam();
    for (size_t i = 0; i < c.enderecos.size(); ++i)
        Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (" +
             N(double(i + 1)) + ", 9, '" + c.enderecos[i] + "', 'PE')");
    const auto mensagens = LiberaComCorreio();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].destinatarios, c.recebem);
}

std::vector<std::string> Enderecos(const char* modelo, int quantos) {
    std::vector<std::string> r;
    for (int i = 1; i <= quantos; ++i) r.push_back(rtl::StringReplace(modelo, "#", std::to_string(i), rtl::rfNone));
    return r;
}
std::vector<std::string> Mais(std::vector<std::string> v, const std::string& e) {
    v.push_back(e);
    return v;
}

// Five addresses of 41 characters and their ";" fill 210 characters, of 47
// characters 240.
INSTANTIATE_TEST_SUITE_P(
    Cortes, LiberacaoPesoDestinatarios,
    ::testing::Values(
        CasoDestinatarios{"CutInTheDomain",
                          Mais(Enderecos("gerente.comercial.regiao0#@frigoum.com.br", 5),
                               "supervisor.expedicao.noturno.sul1@frigoum.com.br"),
                          Enderecos("gerente.comercial.regiao0#@frigoum.com.br", 5)},
        CasoDestinatarios{"CutInTheName",
                          Mais(Enderecos("gerente.comercial.regiao0#.turno@frigoum.com.br", 5),
                               "supervisor.expedicao.noturno.sul1@frigoum.com.br"),
                          Enderecos("gerente.comercial.regiao0#.turno@frigoum.com.br", 5)},
        CasoDestinatarios{"CutAtTheLastSeparator",
                          Mais(Enderecos("gerente.comercial.regiao0#@frigoum.com.br", 5),
                               "supervisor.expedicao.noturno.1@frigoum.com.br"),
                          Mais(Enderecos("gerente.comercial.regiao0#@frigoum.com.br", 5),
                               "supervisor.expedicao.noturno.1@frigoum.com.br")}),
    [](const ::testing::TestParamInfo<CasoDestinatarios>& i) { return std::string(i.param.nome); });

// A mail server that is not there costs the notice, not the release.
TEST_F(LiberacaoPeso, FailedMailKeepsTheRelease) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);  // a port nobody listens on
    ServidorDeCorreio(ntohs(a.sin_port));
    Libera();
    ConfereLiberacao();
}

// A notice that cannot even be composed (its recipients' table unreadable) is an error shown after
// the release: the release is stored once and the billing goes on.
TEST_F(LiberacaoPeso, FailedNoticeStillReleasesOnce) {
    ServidorDeCorreio(25);
    Exec("DROP TABLE KORVA_VEN.ENTIDADE_EMAIL");
    Libera();
    ConfereLiberacao();
}

// The release saved on the load's detail; the detail reads the master database.
class LiberacaoPesoDetalhe : public LiberacaoPeso {
protected:
    static void SetUpTestSuite() { master = testsupport::CriaBancoMaster("liberacao"); }
    static void TearDownTestSuite() { testsupport::ApagaBancoMaster(master); }
    static inline std::string master;
};

// A released list moved to another weighing leaves that release behind: its
// new weighing, 800 kg over what it loaded, stops the billing on the weight
// check; list 2, saved on the released weighing, keeps its release.
TEST_F(LiberacaoPesoDetalhe, AListMovedToAnotherWeighingIsCheckedAgain) {
    LiberaComCorreio();
    erp.Engine().AttachMaster(master);
    // Both lists share weighing 7; the new weighing is one billing checks.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET PERMITE_PESAGEM_MULT_ROMANEIO = 1");
    Exec("INSERT INTO KORVA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, DESCRICAO, CONFERE_FATURAMENTO) "
         "VALUES (1, 'EXPEDICAO', 1)");
    Pesagem(8, 1800);
    Exec("UPDATE KORVA_PEC.PESAGEM SET ID_CATEGORIA_PESAGEM = 1 WHERE ID_PESAGEM = 8");
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
         "VALUES (30, 'TRANSPORTES TRINTA', 9)");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 30");
    for (int romaneio : {1, 2}) {
        Abre(romaneio);
        billing_test::DetalheSemGravar(erp.Ui(), f, [&](TF_Faturamento_Detalhe_Romaneio& d) {
            if (romaneio == 1)
                erp.Ui().Act([&] {
                    d.MainTable->FieldByName("ID_PESAGEM").SetAsFloat(8);
                    d.DBEdit13Exit(d.DBEdit13);
                });
            erp.Ui().Act([&] { d.B_GravaClick(d.B_Grava); });
        });
    }
    ASSERT_EQ(D(Scalar("SELECT ID_PESAGEM FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1")), 8)
        << testing::PrintToString(erp.Ui().Texts());
    int telas = 0;
    erp.Ui().OnModal<TF_VerificaPeso>("TF_VerificaPeso", [&](TF_VerificaPeso& v) {
        ++telas;
        v.SetModalResult(vcl::mrCancel);
    });
    erp.Ui().ClearLog();
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrYes);
    Fatura(1);
    EXPECT_EQ(telas, 1);
    EXPECT_FALSE(erp.Ui().Shown("Confirma a geração do Faturamento"));
    EXPECT_EQ(Notas(1), 0);
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT DIFERENCA_PESO || '/' || USUARIO_LIBERACAO_PESO || '/' || DATA_LIBERACAO_PESO "
                                   "|| '/' || JUSTIFICATIVA_LIBERACAO_PESO FROM KORVA_VEN.ROMANEIO "
                                   "WHERE SEQUENCIAL_ROMANEIO = 1")),
              "800///");
    // Saved on its weighing, list 2 keeps its release.
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT DIFERENCA_PESO || '/' || USUARIO_LIBERACAO_PESO FROM KORVA_VEN.ROMANEIO "
                                   "WHERE SEQUENCIAL_ROMANEIO = 2")),
              "150/SUPERVISOR");
}

// The São Paulo plant's demo lists, billed by the billing procedure: the
// sale to Curitiba is interstate at 12 %, the sale inside São Paulo takes
// the internal CFOP and the state's 18 % with its substitution.
class FaturarDemo : public testsupport::ErpTest {};

TEST_F(FaturarDemo, EachSaleTakesTheCfopAndRateOfItsCustomersState) {
    erp.LoadDemo();
    struct Caso {
        int romaneio;
        const char* cliente;
        testsupport::RowSet itens, tributos;
        double total;
    };
    const Caso casos[] = {
        // 527,4 kg at 32,90 to CASA DE CARNES DO TIAO (PR).
        {60001, "104", {{"000", 6101.0, 12.0}}, {{1.0, 6101.0, 17351.46, 12.0, 2082.18}}, 17351.46},
        // 557,7 kg at 32,90 to SUPERMERCADO BOA CARNE (SP): own ICMS 18 % of
        // 18.348,33; substitution 18 % of 23.852,83 less it.
        {60005, "101", {{"010", 5401.0, 18.0}}, {{1.0, 5401.0, 18348.33, 18.0, 3302.7}, {5.0, 5401.0, 23852.83, 18.0, 990.81}},
         19339.14},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.romaneio);
        const std::string r = std::to_string(c.romaneio);
        erp.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + r + ", TRUNC(SYSDATE)); END;");
        const std::string nota = " FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = " + r;
        EXPECT_EQ(erp.Scalar("SELECT N.CODIGO_CLIENTE" + nota).AsString(), c.cliente);
        EXPECT_EQ(erp.Rows("SELECT I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_NATUREZA_OPERACAO, I.ALIQUOTA_ICMS "
                           "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA IN (SELECT N.SEQUENCIAL_NOTA_SAIDA" +
                           nota + ")"),
                  c.itens);
        EXPECT_EQ(erp.Rows("SELECT T.CODIGO_TIPO_TRIBUTACAO, T.CODIGO_NATUREZA_OPERACAO, T.BASE_CALCULO, T.ALIQUOTA, "
                           "T.IMPOSTO_DEBITADO FROM KORVA_FIS.TRIBUTACAO_SAIDA T WHERE T.CODIGO_TIPO_IMPOSTO = 1 AND "
                           "T.SEQUENCIAL_NOTA_SAIDA IN (SELECT N.SEQUENCIAL_NOTA_SAIDA" + nota + ") ORDER BY 1"),
                  c.tributos);
        EXPECT_DOUBLE_EQ(erp.Scalar("SELECT N.VALOR_TOTAL" + nota).AsFloat(), c.total);
    }
}

}  // namespace faturar_test
