-- The point of sale's payment forms and their tax-layout codes
-- (CODIGO_FORMA_PGTO_SEFAZ "05" store credit).
CREATE TABLE KORVA_PDV.FORMA_PAGAMENTO (
  ID_FORMA_PAGAMENTO       NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO                VARCHAR2(100),
  CODIGO_FORMA_PGTO_SEFAZ  VARCHAR2(2),
  ATIVO                    NUMBER(1)
);
