-- NF-e number ranges voided or held back; a row whose first and last number
-- are one number and that names an order reserves that number for it.
CREATE TABLE KORVA_MAT.INUTILIZACAO_NFE (
  ID_INUTILIZACAO_NFE  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA       NUMBER,
  SERIE                VARCHAR2(3),
  NUMERO_INICIAL       NUMBER,
  NUMERO_FINAL         NUMBER,
  MOTIVO               VARCHAR2(255),
  USUARIO_CRIACAO      VARCHAR2(30),
  DATA_CRIACAO         DATE,
  SEQUENCIAL_PEDIDO    NUMBER
);
