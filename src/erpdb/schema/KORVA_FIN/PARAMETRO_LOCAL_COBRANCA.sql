-- The collection place a user's inbound-note titles of a company take.
CREATE TABLE KORVA_FIN.PARAMETRO_LOCAL_COBRANCA (
  CODIGO_EMPRESA        NUMBER NOT NULL,
  USUARIO               VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA_LOCAL  NUMBER
);
