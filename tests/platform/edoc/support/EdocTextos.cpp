#include "EdocTextos.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "edoc/AccessKey.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace edoc_test {

std::string PastaDosBinarios() {
    char buf[4096] = {};
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? rtl::ExtractFilePath(std::string(buf, size_t(n))) : rtl::GetTempDir();
}

// ---- certificates ---------------------------------------------------------------------

namespace {

void Extensao(X509* cert, X509* emissor, int nid, const char* valor) {
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, emissor ? emissor : cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

X509* NovoCertificado(EVP_PKEY* chave, const std::string& cn, X509* emissor, EVP_PKEY* chaveEmissor, long deDias,
                      long ateDias, const char* nomeAlternativo = nullptr) {
    static long serie = 1000;
    X509* x = X509_new();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), ++serie);
    X509_gmtime_adj(X509_getm_notBefore(x), deDias * 86400);
    X509_gmtime_adj(X509_getm_notAfter(x), ateDias * 86400);
    X509_set_pubkey(x, chave);
    X509_NAME* nome = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(nome, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(nome, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("ICP-Brasil"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
    X509_set_issuer_name(x, emissor ? X509_get_subject_name(emissor) : nome);
    Extensao(x, emissor, NID_basic_constraints, emissor ? "CA:FALSE" : "critical,CA:TRUE");
    Extensao(x, emissor, NID_key_usage,
             emissor ? "critical,digitalSignature,nonRepudiation,keyEncipherment" : "critical,keyCertSign,cRLSign");
    Extensao(x, emissor, NID_subject_key_identifier, "hash");
    if (emissor) Extensao(x, emissor, NID_authority_key_identifier, "keyid:always");
    if (nomeAlternativo) Extensao(x, emissor, NID_subject_alt_name, nomeAlternativo);
    X509_sign(x, chaveEmissor ? chaveEmissor : chave, EVP_sha256());
    return x;
}

void GravarPkcs12(const std::string& arquivo, EVP_PKEY* chave, X509* cert, X509* ca) {
    STACK_OF(X509)* cadeia = sk_X509_new_null();
    sk_X509_push(cadeia, ca);
    PKCS12* p12 = PKCS12_create(kSenha, "certificado de teste", chave, cert, cadeia, 0, 0, 0, 0, 0);
    sk_X509_free(cadeia);
    unsigned char* der = nullptr;
    int n = i2d_PKCS12(p12, &der);
    Gravar(arquivo, std::string(reinterpret_cast<char*>(der), size_t(n)));
    OPENSSL_free(der);
    PKCS12_free(p12);
}

}  // namespace

// Made once and kept beside the test binaries for a week, so that the
// test processes ctest starts one by one share them; a process that finds
// none makes them in a folder of its own and moves it into place.
const TCertificados& Certificados() {
    static const TCertificados* c = new TCertificados([] {
        namespace fs = std::filesystem;
        TCertificados r;
        r.pasta = PastaDosBinarios() + "edoc-certificados/";
        r.valido = r.pasta + "valido.pfx";
        r.vencido = r.pasta + "vencido.pfx";
        r.outraEmpresa = r.pasta + "outra.pfx";
        r.demo = r.pasta + "demo.pfx";
        r.demonstracao = r.pasta + "demonstracao.pfx";
        r.autoridadePem = r.pasta + "ac.pem";
        r.servidorPem = r.pasta + "servidor.pem";
        r.servidorChavePem = r.pasta + "servidor-chave.pem";
        std::error_code ec;
        auto idade = fs::file_time_type::clock::now() - fs::last_write_time(r.autoridadePem, ec);
        if (!ec && idade < std::chrono::hours(24 * 7) && fs::exists(r.servidorChavePem) && fs::exists(r.demo) &&
            fs::exists(r.demonstracao))
            return r;
        if (!ec) fs::remove_all(r.pasta, ec);  // a week old: made again

        const std::string novo = PastaDosBinarios() + "edoc-certificados." + std::to_string(getpid()) + "/";
        rtl::ForceDirectories(novo);
        EVP_PKEY* chaveCa = EVP_RSA_gen(2048);
        EVP_PKEY* chave = EVP_RSA_gen(2048);
        X509* ca = NovoCertificado(chaveCa, "AC TESTE KORVA", nullptr, nullptr, -3650, 3650);
        X509* valido = NovoCertificado(chave, std::string("FRIGORIFICO MODELO LTDA:") + kCnpjEmitente, ca, chaveCa, -1, 365);
        X509* vencido = NovoCertificado(chave, std::string("FRIGORIFICO MODELO LTDA:") + kCnpjEmitente, ca, chaveCa, -400, -1);
        X509* outra = NovoCertificado(chave, "OUTRA EMPRESA SA:99888777000166", ca, chaveCa, -1, 365);
        X509* demo = NovoCertificado(chave, std::string("FRIGORIFICO SERVIDOR EDOC LTDA:") + kCnpjDemoServidor, ca,
                                     chaveCa, -1, 365);
        X509* demonstracao = NovoCertificado(chave, std::string("FRIGORIFICO DEMONSTRACAO LTDA:") + kCnpjDemonstracao,
                                             ca, chaveCa, -1, 365);
        X509* servidor = NovoCertificado(chave, "127.0.0.1", ca, chaveCa, -1, 365, "IP:127.0.0.1");
        GravarPkcs12(novo + "valido.pfx", chave, valido, ca);
        GravarPkcs12(novo + "vencido.pfx", chave, vencido, ca);
        GravarPkcs12(novo + "outra.pfx", chave, outra, ca);
        GravarPkcs12(novo + "demo.pfx", chave, demo, ca);
        GravarPkcs12(novo + "demonstracao.pfx", chave, demonstracao, ca);
        auto pem = [](const std::string& arquivo, auto escrever) {
            BIO* bio = BIO_new(BIO_s_mem());
            escrever(bio);
            char* dados = nullptr;
            long n = BIO_get_mem_data(bio, &dados);
            Gravar(arquivo, std::string(dados, size_t(n)));
            BIO_free(bio);
        };
        pem(novo + "ac.pem", [&](BIO* b) { PEM_write_bio_X509(b, ca); });
        pem(novo + "servidor.pem", [&](BIO* b) { PEM_write_bio_X509(b, servidor); });
        pem(novo + "servidor-chave.pem",
            [&](BIO* b) { PEM_write_bio_PrivateKey(b, chave, nullptr, nullptr, 0, nullptr, nullptr); });
        for (X509* x : {ca, valido, vencido, outra, demo, demonstracao, servidor}) X509_free(x);
        EVP_PKEY_free(chave);
        EVP_PKEY_free(chaveCa);
        fs::rename(novo, fs::path(r.pasta).parent_path(), ec);
        if (ec) {
            // Another process moved its own in first: use that one.
            fs::remove_all(novo, ec);
        }
        return r;
    }());
    return *c;
}

// ---- small helpers --------------------------------------------------------------------

std::string Chave(const std::string& cUF, const std::string& aamm, const std::string& cnpj, const std::string& mod,
                  int serie, long numero, int tpEmis, long codigo) {
    std::string c = cUF + aamm + cnpj + mod + rtl::PadLeft(std::to_string(serie), 3, "0") +
                    rtl::PadLeft(std::to_string(numero), 9, "0") + std::to_string(tpEmis) +
                    rtl::PadLeft(std::to_string(codigo), 8, "0");
    return c + std::to_string(edoc::DigitoChave(c));
}

std::string Texto(const std::vector<std::string>& linhas) {
    std::string t;
    for (const auto& l : linhas) t += l + "\r\n";
    return t;
}

void Gravar(const std::string& caminho, const std::string& texto) {
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f << texto;
}

// ---- NF-e -----------------------------------------------------------------------------

std::string ChaveNFe(const TNFeTexto& o) {
    return Chave("35", "2401", kCnpjEmitente, o.modelo, 1, o.numero, 1, 10000000 + o.numero);
}

namespace {

void Item(std::vector<std::string>& l, int n, const TNFeTexto& o) {
    const int tipo = (n - 1) % 6 + 1;
    const std::string i = std::to_string(n);
    l.push_back("INCLUIRITEM");
    l.push_back("nItem_H02=" + i);
    l.push_back("cProd_I02=" + std::to_string(1000 + n));
    const bool v310 = o.versao == "3.10";
    l.push_back(v310 ? "cEAN_I03=" : "cEAN_I03=SEM GTIN");
    l.push_back(tipo == 6 ? "xProd_I04=OLEO DIESEL B S10" : "xProd_I04=CARNE BOVINA DESOSSADA RESFRIADA CORTE " + i);
    l.push_back(tipo == 6 ? "NCM_I05=27101921" : "NCM_I05=02013000");
    if (tipo == 2 && !v310) l.push_back("CEST_I05c=1707800"), l.push_back("indEscala_I05d=S");
    l.push_back(o.entrada ? "CFOP_I08=3101" : o.modelo == "65" ? "CFOP_I08=5101" : "CFOP_I08=6101");
    l.push_back("uCom_I09=KG");
    l.push_back("qCom_I10=100.0000");
    l.push_back("vUnCom_I10a=25.0000000000");
    l.push_back("vProd_I11=2500.00");
    l.push_back(v310 ? "cEANTrib_I12=" : "cEANTrib_I12=SEM GTIN");
    l.push_back("uTrib_I13=KG");
    l.push_back("qTrib_I14=100.0000");
    l.push_back("vUnTrib_I14a=25.0000000000");
    if (tipo == 3) l.push_back("vFrete_I15=50.00");
    l.push_back("indTot_I17b=1");
    l.push_back("infAdProd_V01=LOTE " + i + " SIF 1234");
    l.push_back("orig_N11=0");
    switch (v310 || o.entrada ? 1 : tipo) {
        case 1:
            l.insert(l.end(), {"CST_N12=00", "modBC_N13=3", "vBC_N15=2500.00", "pICMS_N16=12.0000", "vICMS_N17=300.00"});
            break;
        case 2:
            l.insert(l.end(), {"CST_N12=20", "modBC_N13=3", "pRedBC_N14=33.3300", "vBC_N15=1666.75", "pICMS_N16=12.0000",
                               "vICMS_N17=200.01", "vICMSDeson_N28a=99.99", "motDesICMS_N28=9", "indDeduzDeson_N28b=0"});
            break;
        case 3:
            l.insert(l.end(), {"CST_N12=51", "modBC_N13=3", "vBC_N15=2500.00", "pICMS_N16=12.0000", "VICMSOP_N16A=300.00",
                               "PDIF_N16B=100.0000", "VICMSDIF_N16C=300.00", "vICMS_N17=0.00"});
            break;
        case 4:
            // A zero that only the ST-transfer group has room for: ICMS60 is the group.
            l.insert(l.end(), {"CST_N12=60", "vBCSTRet_N26=0.00", "pST_N26a=0.0000", "vICMSSubstituto_N26b=0.00",
                               "vICMSSTRet_N27=0.00", "vBCSTDest_N31=0.00", "vICMSSTDest_N32=0.00"});
            break;
        case 5:
            l.insert(l.end(), {"CST_N12=41", "vICMSDeson_N28a=50.00", "motDesICMS_N28=9", "indDeduzDeson_N28b=0"});
            break;
        default:
            l.insert(l.end(), {"CST_N12=10", "modBC_N13=3", "vBC_N15=2500.00", "pICMS_N16=12.0000", "vICMS_N17=300.00",
                               "modBCST_N18=4", "pMVAST_N19=30.0000", "vBCST_N21=3250.00", "pICMSST_N22=18.0000",
                               "vICMSST_N23=285.00", "vBCFCPST_N23a=3250.00", "pFCPST_N23b=2.0000", "vFCPST_N23d=65.00"});
            break;
    }
    l.push_back("cEnq_O06=999");
    if (tipo == 2 && !v310) l.insert(l.end(), {"CST_O09=50", "vBC_O10=2500.00", "pIPI_O13=5.0000", "vIPI_O14=125.00"});
    else l.push_back("CST_O09=53");
    if (o.entrada) l.insert(l.end(), {"vBC_P02=2500.00", "vDespAdu_P03=100.00", "vII_P04=250.00", "vIOF_P05=0.00"});
    if (tipo == 1) {
        l.insert(l.end(), {"CST_Q06=01", "vBC_Q07=2500.00", "pPis_Q08=1.6500", "vPIS_Q09=41.25", "CST_S06=01",
                           "vBC_S07=2500.00", "pcofins_S08=7.6000", "vcofins_S11=190.00"});
    } else if (tipo == 3) {
        l.insert(l.end(), {"CST_Q06=03", "qBCProd_Q10=100.0000", "vAliqProd_Q11=0.1000", "vPIS_Q09=10.00", "CST_S06=03",
                           "qBCProd_S09=100.0000", "vAliqProd_S10=0.4000", "vcofins_S11=40.00"});
    } else if (tipo == 4) {
        l.insert(l.end(), {"CST_Q06=99", "vBC_Q07=2500.00", "pPis_Q08=0.6500", "vPIS_Q09=16.25", "CST_S06=99",
                           "vBC_S07=2500.00", "pcofins_S08=3.0000", "vcofins_S11=75.00"});
    } else {
        l.insert(l.end(), {"CST_Q06=07", "CST_S06=07"});
    }
    if (tipo == 6 && !v310)
        l.insert(l.end(), {"cProdANP_LA02=820101034", "descANP_LA03=OLEO DIESEL B S10 - COMUM", "pBio_LA17=14.0000",
                           "UFCons_LA06=MG"});
    l.push_back("nRECOPI_LB01=");
    l.push_back("vTotTrib_M02=0");
    l.push_back("xPED_I60=PED4521");
    l.push_back("nItemPed_I61=" + rtl::PadLeft(i, 6, "0"));
    if (o.entrada) {
        l.insert(l.end(), {"INCLUIRPARTE=DI", "nDI_I19=2401234567", "dDI_I20=2024-01-10", "xLocDesemb_I21=SANTOS",
                           "UFDesemb_I22=SP", "dDesemb_I23=2024-01-10", "tpViaTransp_I23a=1", "vAFRMM_I23b=100.00",
                           "tpIntermedio_I23c=1", "cExportador_I24=EXP001"});
        for (int a = 1; a <= 2; ++a)
            l.insert(l.end(), {"INCLUIRPARTE=ADI", "nAdicao_I26=" + std::to_string(a), "nSeqAdic_I27=" + std::to_string(a),
                               "cFabricante_I28=FAB0" + std::to_string(a), "SALVARPARTE=ADI"});
        l.push_back("SALVARPARTE=DI");
    }
    if (tipo == 2 && !v310 && !o.entrada)
        l.insert(l.end(), {"INCLUIRPARTE=I05G", "cCredPresumido_I05h=SP000001", "pCredPresumido_I05i=2.0000",
                           "vCredPresumido_I05j=50.00", "SALVARPARTE=I05G"});
    if (tipo == 1 && !v310 && !o.entrada)
        l.insert(l.end(), {"INCLUIRPARTE=detExport", "nDraw_I51=20240000001", "INCLUIRPARTE=ExportInd",
                           "nRE_I53=123456789012", "chNFe_I54=" + Chave("35", "2312", "11222333000181", "55", 1, 77, 1, 77),
                           "qExport_I55=100.0000", "SALVARPARTE=ExportInd", "SALVARPARTE=detExport"});
    if (tipo == 6 && !v310)
        l.insert(l.end(), {"INCLUIRPARTE=LA18", "indImport_LA19=0", "cUFOrig_LA20=35", "pOrig_LA21=60.0000",
                           "SALVARPARTE=LA18", "INCLUIRPARTE=LA18", "indImport_LA19=1", "cUFOrig_LA20=41",
                           "pOrig_LA21=40.0000", "SALVARPARTE=LA18"});
    l.push_back("SALVARITEM");
}

// An amount in cents as the layout writes it.
std::string Reais(long long centavos) {
    return std::to_string(centavos / 100) + "." + rtl::PadLeft(std::to_string(centavos % 100), 2, "0");
}

// The header's totals of the items Item() writes, in cents, so that they
// add up as the tax services check them.
struct TotaisNFe {
    long long vBC = 0, vICMS = 0, vICMSDeson = 0, vBCST = 0, vST = 0, vFCPST = 0, vProd = 0, vFrete = 0, vII = 0,
              vIPI = 0;
    long long vNF() const { return vProd + vST + vFCPST + vFrete + vII + vIPI; }  // the relief is not deducted
};

TotaisNFe Totais(const TNFeTexto& o) {
    const bool v310 = o.versao == "3.10";
    TotaisNFe t;
    for (int n = 1; n <= (v310 ? 1 : o.itens); ++n) {
        const int tipo = (n - 1) % 6 + 1;
        t.vProd += 250000;
        if (tipo == 3) t.vFrete += 5000;
        if (tipo == 2 && !v310) t.vIPI += 12500;
        if (o.entrada) t.vII += 25000;
        switch (v310 || o.entrada ? 1 : tipo) {
            case 1: t.vBC += 250000, t.vICMS += 30000; break;
            case 2: t.vBC += 166675, t.vICMS += 20001, t.vICMSDeson += 9999; break;
            case 3: t.vBC += 250000; break;
            case 4: break;
            case 5: t.vICMSDeson += 5000; break;
            default: t.vBC += 250000, t.vICMS += 30000, t.vBCST += 325000, t.vST += 28500, t.vFCPST += 6500; break;
        }
    }
    return t;
}

}  // namespace

std::vector<std::string> LinhasNFe(const TNFeTexto& o) {
    const std::string chave = ChaveNFe(o);
    const bool v310 = o.versao == "3.10";
    const bool nfce = o.modelo == "65";
    std::vector<std::string> l = {
        "INCLUIR",
        "versao_A02=" + o.versao,
        "ID_A03=NFe" + chave,
        "cUF_B02=35",
        "cNF_B03=" + chave.substr(35, 8),
        o.entrada ? "natOp_B04=COMPRA PARA INDUSTRIALIZACAO" : "natOp_B04=VENDA DE PRODUCAO DO ESTABELECIMENTO",
        v310 ? "indPag_B05=0" : "",
        "mod_B06=" + o.modelo,
        "serie_B07=1",
        "nNF_B08=" + std::to_string(o.numero),
        "dhEmi_B09=2024-01-15T08:30:00-03:00",
        "dhSaiEnt_B10=2024-01-15T09:00:00-03:00",
        o.entrada ? "tpNF_B11=0" : "tpNF_B11=1",
        "cMunFG_B12=3550308",
        nfce ? "tpImp_B21=4" : "tpImp_B21=1",
        "tpEmis_B22=1",
        "cDV_B23=" + chave.substr(43),
        "tpAmb_B24=2",
        "finNFe_B25=1",
        nfce ? "indFinal_B25a=1" : "indFinal_B25a=0",
        nfce ? "indPres_B25b=1" : "indPres_B25b=9",
        "procEmi_B26=0",
        "verProc_B27=KORVA 1.0",
        "CNPJ_C02=" + std::string(kCnpjEmitente),
        "xNome_C03=FRIGORIFICO MODELO LTDA",
        "xFant_C04=FRIGOMODELO",
        "xLgr_C06=RODOVIA SP 300",
        "nro_C07=KM 12",
        "xCpl_C08=GALPAO 2",
        "xBairro_C09=DISTRITO INDUSTRIAL",
        "cMun_C10=3550308",
        "xMun_C11=SAO PAULO",
        "UF_C12=SP",
        "CEP_C13=01001000",
        "cPais_C14=1058",
        "xPais_C15=BRASIL",
        "fone_C16=1133334444",
        "IE_C17=123456789012",
        "CRT_C21=3",
    };
    l.erase(std::remove(l.begin(), l.end(), ""), l.end());
    if (!v310) l.push_back(nfce ? "indIntermed_b25c=0" : "indIntermed_b25c=1");
    if (o.entrada) {
        l.insert(l.end(), {"CNPJ_E02=", "idEstrangeiro_E03a=EXP001", "xNome_E04=MEAT EXPORTERS INC", "indIEDest_E16a=9",
                           "xLgr_E06=FIFTH AVENUE", "nro_E07=100", "xBairro_E09=MIDTOWN", "cMun_E10=9999999",
                           "xMun_E11=EXTERIOR", "UF_E12=EX", "cPais_E14=2496", "xPais_E15=ESTADOS UNIDOS", "IE_E17="});
    } else if (!nfce) {
        l.insert(l.end(), {"CNPJ_E02=98765432000198", "xNome_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
                           "indIEDest_E16a=1", "xLgr_E06=AV AFONSO PENA", "nro_E07=1000", "xBairro_E09=CENTRO",
                           "cMun_E10=3106200", "xMun_E11=BELO HORIZONTE", "UF_E12=MG", "CEP_E13=30130001",
                           "cPais_E14=1058", "xPais_E15=BRASIL", "fone_E16=3133334444", "IE_E17=0623079040081",
                           "email_E19=compras@cliente.com.br"});
    }
    const TotaisNFe t = Totais(o);
    l.insert(l.end(), {"vBC_W03=" + Reais(t.vBC), "vICMS_W04=" + Reais(t.vICMS), "vICMSDeson_W04a=" + Reais(t.vICMSDeson),
                       "vBCST_W05=" + Reais(t.vBCST), "vST_W06=" + Reais(t.vST)});
    if (!v310) l.insert(l.end(), {"vFCPST_W06a=" + Reais(t.vFCPST), "vFCPSTRet_W06b=0.00"});
    l.insert(l.end(), {"vProd_W07=" + Reais(t.vProd), "vFrete_W08=" + Reais(t.vFrete), "vSeg_W09=0", "vDesc_W10=0",
                       "vII_W11=" + Reais(t.vII), "vIPI_W12=" + Reais(t.vIPI)});
    if (!v310) l.push_back("vIPIDevol_W12a=0");
    l.insert(l.end(), {"vPIS_W13=0", "vCOFINS_W14=0", "vOutro_W15=0", "vNF_W16=" + Reais(t.vNF()), "vTotTrib_W16a=0"});
    l.insert(l.end(), {nfce ? "modFrete_X02=9" : "modFrete_X02=0"});
    if (!nfce)
        l.insert(l.end(), {"CNPJ_X04=11222333000181", "xNome_X06=TRANSPORTES RAPIDO LTDA", "IE_X07=987654326098",
                           "xEnder_X08=RUA DAS CARRETAS 55", "xMun_X09=SAO PAULO", "UF_X10=SP",
                           v310 ? "placa_X19=ABC1234" : "placa_X19=ABC1D23", "UF_X20=SP", "RNTC_X21=12345678",
                           v310 ? "placa_X23=XYZ9876" : "placa_X23=XYZ9K87", "UF_X24=SP", "qVol_X27=120",
                           "esp_X28=CAIXA", "marca_X29=FRIGOMODELO", "pesoL_X31=2400.000", "pesoB_X32=2520.000",
                           "nLacre_X34=LAC123456"});
    l.insert(l.end(), {"infAdFisco_Z02=ICMS DIFERIDO CONFORME RICMS", "infCpl_Z03=PEDIDO 4521", "impressora="});
    l.push_back(o.entrada ? "idDest_B11a=3" : nfce ? "idDest_B11a=1" : "idDest_B11a=2");
    if (!v310) l.push_back("vFCP_W04h=0");
    if (!o.entrada && !nfce)
        l.insert(l.end(), {"vServ_X12=100.00", "vBCRet_X13=100.00", "pICMSRet_X14=12.0000", "vICMSRet_X15=12.00",
                           "CFOP_X16=5352", "cMunFG_X17=3550308"});
    if (!v310)
        l.insert(l.end(), {"CNPJ_ZD02=55666777000188", "XCONTATO_ZD04=SUPORTE KORVA", "EMAIL_ZD05=suporte@korva.com.br",
                           "FONE_ZD06=1140004000"});
    if (!o.entrada && !nfce) {
        l.insert(l.end(), {"INCLUIRPARTE=Nref", "refNFe_BA02=" + Chave("35", "2312", kCnpjEmitente, "55", 1, 99, 1, 99),
                           "SALVARPARTE=Nref"});
        l.insert(l.end(), {"INCLUIRCOBRANCA", "nFat_Y03=" + std::to_string(o.numero), "vOrig_Y04=15000.00"});
        if (!v310) l.push_back("vDesc_Y05=0.00");  // layout 3.10 takes no zero discount
        l.insert(l.end(), {"vLiq_Y06=15000.00", "SALVARCOBRANCA"});
        for (int p = 1; p <= 2; ++p)
            l.insert(l.end(), {"INCLUIRCOBRANCA", "nDup_Y08=00" + std::to_string(p),
                               "dVenc_Y09=2024-0" + std::to_string(p + 1) + "-15", "vDup_Y10=7500.00", "SALVARCOBRANCA"});
        l.insert(l.end(), {"UFSaidaPais_ZA02=SP", "xLocExporta_ZA03=PORTO DE SANTOS"});
        l.insert(l.end(), {"xCampo_Z05=Filial", "xTexto_Z06=MATRIZ"});
        l.insert(l.end(), {"INCLUIRPARTE=AUTXML", "CNPJ_GA02=11222333000181", "SALVARPARTE=AUTXML"});
    }
    for (int n = 1; n <= (v310 ? 1 : o.itens); ++n) Item(l, n, o);
    if (v310) {
        l.insert(l.end(), {"INCLUIRPARTE=YA", "TPAG_YA02=01", "VPAG_YA03=15000.00", "SALVARPARTE=YA"});
    } else if (o.entrada) {
        l.insert(l.end(), {"INCLUIRPARTE=YA", "TPAG_YA02=90", "VPAG_YA03=0.00", "SALVARPARTE=YA"});
    } else {
        l.insert(l.end(), {"INCLUIRPARTE=YA", "TPAG_YA02=03", "VPAG_YA03=15000.00", "TPINTEGRA_YA04A=1",
                           "CNPJ_YA05=60701190000104", "TBAND_YA06=01", "CAUT_YA07=AUT123456", "VTROCO_YA09=0.00",
                           "CNPJPag_YA03c=60701190000104", "UFPag_YA03d=SP",
                           "CNPJReceb_YA07a=" + std::string(kCnpjEmitente)});
        // The intermediary's tax number goes with a sale through an intermediary.
        if (!nfce) l.push_back("CNPJ_YB02=44555666000177");
        l.push_back("SALVARPARTE=YA");
        if (!nfce)
            l.insert(l.end(), {"INCLUIRPARTE=YB", "CNPJ_YB02=44555666000177", "idCadIntTran_YB03=LOJAVIRTUAL",
                               "SALVARPARTE=YB"});
    }
    l.insert(l.end(), {"EmailDestinatario=compras@cliente.com.br", "EmailCCo=frete@transp.com.br",
                       "Assunto=NOTA FISCAL ELETRÔNICA : " + std::to_string(o.numero),
                       "Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica", "AnexaPDF=1", "SALVAR"});
    return l;
}

// ---- CT-e -----------------------------------------------------------------------------

std::string ChaveCTe(bool complemento) {
    return Chave("35", "2401", kCnpjEmitente, "57", 1, complemento ? 4568 : 4567, 1, complemento ? 84568 : 84567);
}

std::vector<std::string> LinhasCTe(const std::vector<std::string>& icms, bool complemento) {
    const std::string chave = ChaveCTe(complemento);
    std::vector<std::string> l = {
        "incluirCTe",
        "versao_2=4.00",
        "id_3=CTe" + chave,
        "cUF_5=35",
        "cCT_6=" + chave.substr(35, 8),
        "CFOP_7=6352",
        "natOp_8=PRESTACAO DE SERVICO DE TRANSPORTE",
        "mod_10=57",
        "serie_11=1",
        "nCT_12=" + std::to_string(std::stol(chave.substr(25, 9))),
        "dhEmi_13=2024-01-15T10:00:00-03:00",
        "tpImp_14=1",
        "tpEmis_15=1",
        "cDV_16=" + chave.substr(43),
        "tpAmb_17=2",
        complemento ? "tpCTE_18=1" : "tpCTE_18=0",
        "procEmi_19=0",
        "verProc_20=KORVA 1.0",
        "cMunEnv_672=3550308",
        "xMunEnv_673=SAO PAULO",
        "UFEnv_674=SP",
        "modal_25=01",
        "tpServ_26=0",
        "cMunIni_27=3550308",
        "xMunIni_28=SAO PAULO",
        "UFini_29=SP",
        "cMunFim_30=3106200",
        "xMunFim_31=BELO HORIZONTE",
        "UFFim_32=MG",
        "retira_33=1",
        "xObs_87=CARGA REFRIGERADA -18C",
        "toma_36=0",
        "indIEToma_1406=1",
        "cnpj_95=" + std::string(kCnpjEmitente),
        "ie_96=123456789012",
        "xNome_97=FRIGORIFICO MODELO LTDA",
        "xFant_98=FRIGOMODELO",
        "xLgr_100=RODOVIA SP 300",
        "nro_101=KM 12",
        "xCpl_102=GALPAO 2",
        "xBairro_103=DISTRITO INDUSTRIAL",
        "cMun_104=3550308",
        "xMun_105=SAO PAULO",
        "cep_106=01001000",
        "uf_107=SP",
        "fone_110=1133334444",
        "CRT_1573=3",
        "cnpj_112=" + std::string(kCnpjEmitente),
        "ie_114=123456789012",
        "xNome_115=FRIGORIFICO MODELO LTDA",
        "xFant_116=FRIGOMODELO",
        "fone_117=1133334444",
        "xLgr_119=RODOVIA SP 300",
        "nro_120=KM 12",
        "xBairro_122=DISTRITO INDUSTRIAL",
        "cMun_123=3550308",
        "xMun_124=SAO PAULO",
        "cep_125=01001000",
        "uf_126=SP",
        "cPais_127=1058",
        "xPais_128=BRASIL",
        "email_604=expedicao@frigomodelo.com.br",
        "cnpj_199=98765432000198",
        "ie_201=0623079040081",
        "xNome_202=SUPERMERCADOS BH LTDA",
        "fone_203=3133334444",
        "xLgr_206=AV AFONSO PENA",
        "nro_207=1000",
        "xBairro_209=CENTRO",
        "cMun_210=3106200",
        "xMun_211=BELO HORIZONTE",
        "cep_212=30130001",
        "uf_213=MG",
        "cPais_214=1058",
        "xPais_215=BRASIL",
        "email_608=compras@cliente.com.br",
        "vTPrest_228=1500.00",
        "vRec_229=1500.00",
    };
    std::vector<std::string> imposto = icms.empty()
                                           ? std::vector<std::string>{"cst_609=00", "vBC_610=1500.00", "pICMS_611=12.00",
                                                                      "vICMS_612=180.00"}
                                           : icms;
    l.insert(l.end(), imposto.begin(), imposto.end());
    l.push_back("infAdFisco_267=ICMS RECOLHIDO CONFORME RICMS");
    if (!complemento)
        l.insert(l.end(), {"vCarga_671=15000.00", "proPred_271=CARNE BOVINA", "versaoModal_636=4.00", "nfat_637=4567",
                           "vOrig_638=1500.00", "vLiq_640=1500.00", "rntrc_305=12345678"});
    l.insert(l.end(), {"CNPJ_471=55666777000188", "xContato_472=SUPORTE KORVA", "email_473=suporte@korva.com.br",
                       "fone_474=1140004000", "salvarCTe"});
    if (complemento) {
        // Layout 4.00 adds a group holding only the complement key.
        l.insert(l.end(), {"incluirinfCTeComp", "chave_467=" + ChaveCTe(false), "salvarinfCTeComp", "incluirinfCTeComp",
                           "chCTE_1414=" + ChaveCTe(false), "salvarinfCTeComp"});
        l.insert(l.end(), {"incluircompComp", "xNome_471=FRETE PESO", "vComp_472=1500.00", "salvarcompComp"});
        return l;
    }
    for (int n = 1; n <= 2; ++n)
        l.insert(l.end(), {"incluirInfNFe", "chave_156=" + ChaveNFe(TNFeTexto{.numero = 122 + n}), "salvarInfNFe"});
    l.insert(l.end(), {"incluirComp", "xNome_231=FRETE PESO", "vComp_232=1300.00", "salvarComp", "incluirComp",
                       "xNome_231=PEDAGIO", "vComp_232=200.00", "salvarComp"});
    l.insert(l.end(), {"incluirinfQ", "cUnid_274=01", "tpMed_275=PESO BRUTO", "qCarga_276=2520.0000", "salvarinfQ",
                       "incluirinfQ", "cUnid_274=03", "tpMed_275=CAIXAS", "qCarga_276=120.0000", "salvarinfQ"});
    l.insert(l.end(), {"incluirObsCont", "xCampo_89=PLACA", "xTexto_90=ABC1D23", "salvarObsCont", "incluirObsCont",
                       "xCampo_89=MOTORISTA", "xTexto_90=JOSE DA SILVA", "salvarObsCont"});
    return l;
}

// ---- MDF-e ----------------------------------------------------------------------------

std::string ChaveMDFe() { return Chave("35", "2401", kCnpjEmitente, "58", 1, 321, 1, 321); }

std::vector<std::string> LinhasMDFe(bool contratante) {
    const std::string chave = ChaveMDFe();
    std::vector<std::string> l = {
        "Formato=tx2",
        "incluirenviMDFe",
        "idLote=123",
        "versao=3.00",
        "versao_2=3.00",
        "id_3=MDFe" + chave,
        "cUF_5=35",
        "tpAmb_6=2",
        "tpEmit_7=2",
        "mod_8=58",
        "serie_9=1",
        "nMDF_10=321",
        "cMDF_11=" + chave.substr(35, 8),
        "cDV_12=" + chave.substr(43),
        "modal_13=1",
        "dhEmi_14=2024-01-15T11:00:00-03:00",
        "tpEmis_15=1",
        "procEmi_16=0",
        "verProc_17=KORVA 1.0",
        "UFIni_18=SP",
        "UFFim_19=MG",
        "CNPJ_26=" + std::string(kCnpjEmitente),
        "IE_27=123456789012",
        "xNome_28=FRIGORIFICO MODELO LTDA",
        "xFant_29=FRIGOMODELO",
        "xLgr_31=RODOVIA SP 300",
        "nro_32=KM 12",
        "xCpl_33=GALPAO 2",
        "xBairro_34=DISTRITO INDUSTRIAL",
        "cMun_35=3550308",
        "xMun_36=SAO PAULO",
        "CEP_37=01001000",
        "UF_38=SP",
        "fone_39=1133334444",
        "email_40=expedicao@frigomodelo.com.br",
        "versaoModal_42=3.00",
        "qCTe_69=1",
        "qNFe_71=2",
        "vCarga_73=15000.00",
        "cUnid_74=01",
        "qCarga_75=2520.0001",
        "infAdFisco_79=CARGA REFRIGERADA",
        "infCpl_80=ROMANEIO 555",
        "tpCarga_200=05",
        "xProd_201=CARNE BOVINA RESFRIADA",
        "NCM_203=02013000",
        "CEP_204=01001000",
        "CEP_207=30130001",
        "CNPJ_179=55666777000188",
        "XCONTATO_180=SUPORTE KORVA",
        "EMAIL_181=suporte@korva.com.br",
        "FONE_182=1140004000",
        "salvarenviMDFe",
        "incluirinfMunCarrega",
        "cMunCarrega_21=3550308",
        "xMunCarrega_22=SAO PAULO",
        "salvarinfMunCarrega",
        "incluirinfPercurso",
        "UFPer_24=RJ",
        "salvarinfPercurso",
        "incluirinfMunDescarga",
        "cMunDescarga_46=3106200",
        "xMunDescarga_47=BELO HORIZONTE",
        "incluirinfCTe",
        "chCTe_49=" + ChaveCTe(false),
        "salvarinfCTe",
    };
    for (int n = 1; n <= 2; ++n)
        l.insert(l.end(), {"incluirinfNFe", "chNFe_58=" + ChaveNFe(TNFeTexto{.numero = 122 + n}), "salvarinfNFe"});
    l.insert(l.end(), {"salvarinfMunDescarga", "incluirlacres", "nLacre_77=LAC0001", "salvarlacres", "incluirlacres",
                       "nLacre_77=LAC0002", "salvarlacres"});
    l.insert(l.end(), {"incluirRodo", "RNTRC_rodo_2=12345678", "cInt_rodo_5=CAV01", "placa_rodo_6=ABC1D23",
                       "tara_rodo_7=8500", "capKG_rodo_8=25000", "capM3_rodo_9=80", "CPF_rodo_28=12345678909",
                       "RNTRC_rodo_11=87654321", "xNome_rodo_30=JOAO PROPRIETARIO", "IE_rodo_31=ISENTO", "UF_rodo_32=SP",
                       "tpProp_33=2", "tpRod_rodo_34=03", "tpCar_rodo_35=02", "UF_rodo_36=SP"});
    if (!contratante) l.push_back("CATEGCOMBVEIC_RODO_213=07");
    l.push_back("salvarRodo");
    if (!contratante)
        l.insert(l.end(), {"INCLUIRINFCIOT", "CIOT_rodo_3=000123456789", "CNPJ_rodo_161=11222333000181", "SALVARINFCIOT"});
    l.insert(l.end(), {"incluircondutor", "xNome_rodo_13=JOSE DA SILVA", "CPF_rodo_14=98765432100", "salvarcondutor"});
    l.insert(l.end(), {"incluirveicReboque", "cInt_rodo_16=REB01", "placa_rodo_17=XYZ9K87", "tara_rodo_18=6000",
                       "capKG_rodo_19=30000", "capM3_rodo_20=90", "tpCar_rodo_43=02", "UF_rodo_44=SP",
                       "salvarveicReboque"});
    if (contratante) {
        l.insert(l.end(), {"INCLUIRINFCONTRATANTE", "CNPJ_rodo_173=98765432000198", "xNome_210=SUPERMERCADOS BH LTDA",
                           "NroContrato_219=CT2024001", "vContratoGlobal_220=50000.00", "SALVARINFCONTRATANTE"});
    } else {
        l.insert(l.end(), {"incluirdisp", "CNPJForn_rodo_25=33444555000166", "CNPJPg_rodo_26=" + std::string(kCnpjEmitente),
                           "nCompra_rodo_27=123456", "vValePed_rodo_71=85.50", "tpValePed_rodo_212=01", "salvardisp"});
    }
    l.insert(l.end(), {"incluirseg", "respSeg_153=1", "CNPJ_154=" + std::string(kCnpjEmitente),
                       "xSeg_156=SEGURADORA NACIONAL SA", "CNPJ_157=61198164000160", "nApol_158=APOL778899",
                       "INCLUIRNAVER", "nAver_159=AVER0001", "SALVARNAVER", "INCLUIRNAVER", "nAver_159=AVER0002",
                       "SALVARNAVER", "salvarseg"});
    l.insert(l.end(), {"incluirinfPag", "xnome_185=TRANSPORTES RAPIDO LTDA", "CNPJ_187=11222333000181",
                       "vContrato_189=1500.00", "indPag_190=1", "vAdiant_216=500.00", "codBanco_191=001",
                       "codAgencia_192=12345", "salvarinfPag"});
    l.insert(l.end(), {"incluirComp", "tpComp_194=02", "vComp_195=1500.00", "xComp_196=FRETE", "salvarComp"});
    l.insert(l.end(), {"incluirinfPrazo", "nParcela_197=001", "dVenc_198=2024-02-15", "vParcela_199=500.00",
                       "salvarinfPrazo", "incluirinfPrazo", "nParcela_197=002", "dVenc_198=2024-03-15",
                       "vParcela_199=500.00", "salvarinfPrazo"});
    return l;
}

}  // namespace edoc_test
