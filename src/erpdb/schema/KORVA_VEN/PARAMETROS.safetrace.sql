-- The company's meat-traceability service: address, credentials, the
-- recipient of failure notices and their automatic text.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  URL_SAFE_TRACE            VARCHAR2(500),
  USUARIO_SAFE_TRACE        VARCHAR2(100),
  SENHA_SAFE_TRACE          VARCHAR2(100),
  DESTINATARIO_SAFE_TRACE   VARCHAR2(500),
  ID_AUTO_TEXTO_SAFE_TRACE  NUMBER
);
