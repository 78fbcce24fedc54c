-- The company's electronic-document settings: the transport (MENSAGEIRO "M"
-- goes through the document-manager server, anything else through the
-- fiscal-document components), the certificate and logo, the manager
-- server's connection (EDOC_*) and its XML store (XML_*), the contingency
-- reasons and the EPEC watch.
CREATE TABLE KORVA_NFE.PARAMETROS (
  CODIGO_EMPRESA                NUMBER NOT NULL PRIMARY KEY,
  MENSAGEIRO                    VARCHAR2(5),
  CAMINHO_CERTIFICADO           VARCHAR2(500),
  SENHA_CERTIFICADO             VARCHAR2(100),
  ARQUIVO_LOGO                  VARCHAR2(500),
  EDOC_HOST                     VARCHAR2(200),
  EDOC_PORTA                    VARCHAR2(10),
  EDOC_GRUPO                    VARCHAR2(100),
  EDOC_USUARIO                  VARCHAR2(100),
  EDOC_SENHA                    VARCHAR2(100),
  EDOC_DELIMITADOR              VARCHAR2(5),
  EDOC_MOTIVOS_CONTINGENCIA     VARCHAR2(4000),
  XML_HOST                      VARCHAR2(200),
  XML_PORTA                     VARCHAR2(10),
  XML_GRUPO                     VARCHAR2(100),
  XML_USUARIO                   VARCHAR2(100),
  XML_SENHA                     VARCHAR2(100),
  VERSAO_XML                    VARCHAR2(10),
  DIRETORIO_ESQUEMAS            VARCHAR2(500),
  DIRETORIO_TEMPLATES           VARCHAR2(500),
  ARQUIVO_TEMPLATE_DANFE        VARCHAR2(500),
  QTD_DIAS_NOTIFICACAO          NUMBER,
  ENVIA_HASH_RESP_TECNICO       NUMBER(1),
  ID_CSRT_RESP_TECNICO          VARCHAR2(10),
  HASH_CSRT_RESP_TECNICO        VARCHAR2(100),
  CNPJ_RESP_TECNICO             VARCHAR2(14),
  EMAIL_RESP_TECNICO            VARCHAR2(100),
  FONE_RESP_TECNICO             VARCHAR2(20),
  ATIVA_CONTROLE_EPEC           NUMBER(1),
  CONTROLE_EPEC_INTERVALO       NUMBER
);
