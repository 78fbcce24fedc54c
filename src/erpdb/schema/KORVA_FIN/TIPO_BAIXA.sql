-- Settlement types; TIPO 'CD' settles payables against receivables.
CREATE TABLE KORVA_FIN.TIPO_BAIXA (
  CODIGO_TIPO_BAIXA  VARCHAR2(5) NOT NULL PRIMARY KEY,
  DESCRICAO          VARCHAR2(100),
  TIPO               VARCHAR2(2)
);
