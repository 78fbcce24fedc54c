-- The EFD adjustment codes of an inbound category per state and purpose
-- ("ID": the exempted ICMS of the items).
CREATE TABLE KORVA_MAT.CATEGORIA_AJUSTES_EFD (
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER NOT NULL,
  UF                            VARCHAR2(2) NOT NULL,
  FINALIDADE                    VARCHAR2(2) NOT NULL,
  CODIGO_AJUSTE                 VARCHAR2(10),
  ID_HISTORICO_ICMS             NUMBER
);
