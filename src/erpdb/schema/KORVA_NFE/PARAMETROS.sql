-- Electronic fiscal documents per company: the transport (MENSAGEIRO "M"
-- the document-manager server, "N" the native component), the manager
-- server's address and login, the company's certificate.
CREATE TABLE KORVA_NFE.PARAMETROS (
  CODIGO_EMPRESA       NUMBER NOT NULL PRIMARY KEY,
  MENSAGEIRO           VARCHAR2(1),
  EDOC_HOST            VARCHAR2(200),
  EDOC_PORTA           VARCHAR2(10),
  EDOC_GRUPO           VARCHAR2(60),
  EDOC_USUARIO         VARCHAR2(60),
  EDOC_SENHA           VARCHAR2(60),
  CAMINHO_CERTIFICADO  VARCHAR2(400),
  SENHA_CERTIFICADO    VARCHAR2(60)
);
