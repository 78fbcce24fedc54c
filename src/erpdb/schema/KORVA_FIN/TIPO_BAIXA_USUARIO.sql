-- The database users allowed to use a write-off type; a type without rows
-- here is open to every user.
CREATE TABLE KORVA_FIN.TIPO_BAIXA_USUARIO (
  CODIGO_TIPO_BAIXA  NUMBER(3) NOT NULL,
  USUARIO            VARCHAR2(30) NOT NULL,
  PRIMARY KEY (CODIGO_TIPO_BAIXA, USUARIO)
);
