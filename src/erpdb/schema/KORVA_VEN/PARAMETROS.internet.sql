-- The company's internet connection and the registry-query login.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  UTILIZA_PROXY     NUMBER(1),
  PROXY             VARCHAR2(100),
  PORTA_INTERNET    NUMBER,
  USUARIO_SINTEGRA  VARCHAR2(60),
  SENHA_SINTEGRA    VARCHAR2(60),
  HOST              VARCHAR2(100)
);
