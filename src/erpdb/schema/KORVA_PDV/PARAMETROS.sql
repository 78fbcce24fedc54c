-- The company's point-of-sale parameters: the document-manager server the
-- coupons go through (EDOC_*; the contingency reasons separated by ";"),
-- the NF-e and NFC-e layout versions, the NFC-e environment (1 production,
-- 2 homologation) and the technical responsible the texts name.
CREATE TABLE KORVA_PDV.PARAMETROS (
  CODIGO_EMPRESA               NUMBER NOT NULL PRIMARY KEY,
  EDOC_USUARIO                 VARCHAR2(100),
  EDOC_HOST                    VARCHAR2(200),
  EDOC_PORTA                   VARCHAR2(10),
  EDOC_GRUPO                   VARCHAR2(100),
  EDOC_SENHA                   VARCHAR2(100),
  EDOC_SERIE_SCAN              NUMBER(3),
  EDOC_MOTIVOS_CONTINGENCIA    VARCHAR2(4000),
  EDOC_DELIMITADOR             VARCHAR2(5),
  IMPRESSORAS_EDOC             VARCHAR2(2000),
  VERSAO_XML                   VARCHAR2(10),
  VERSAO_XML_NFCE              VARCHAR2(10),
  IDENTIFICACAO_AMBIENTE_NFCE  NUMBER(1),
  CNPJ_RESP_TECNICO            VARCHAR2(14),
  NOME_RESP_TECNICO            VARCHAR2(60),
  EMAIL_RESP_TECNICO           VARCHAR2(100),
  FONE_RESP_TECNICO            VARCHAR2(20)
);
