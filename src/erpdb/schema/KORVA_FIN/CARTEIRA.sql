-- Collection portfolios: what the slip prints as portfolio and species, the
-- bank's protest code and protest days and the collection kind
-- (TIPO_COBRANCA 0 ordinary).
CREATE TABLE KORVA_FIN.CARTEIRA (
  CODIGO_CARTEIRA     VARCHAR2(10) NOT NULL PRIMARY KEY,
  DESCRICAO           VARCHAR2(100),
  CARTEIRA_IMPRESSAO  VARCHAR2(10),
  ESPECIE_BOLETO      VARCHAR2(5),
  CODIGO_PROTESTO     VARCHAR2(2),
  DIAS_PROTESTO       NUMBER,
  TIPO_COBRANCA       NUMBER(1)
);
