-- Occurrences raised on a pallet while it is being picked; open while
-- DATA_ESTORNO is empty.
CREATE TABLE KORVA_VEN.LOTE_SEPARACAO_OCORRENCIA (
  ID_LOTE_SEPARACAO_OCORRENCIA  NUMBER NOT NULL PRIMARY KEY,
  ID_PALLET                     NUMBER,
  DESCRICAO                     VARCHAR2(200),
  DATA_OCORRENCIA               DATE,
  DATA_ESTORNO                  DATE
);
