-- Divergences of a load's warehouse reception file ('O' blocks the load).
CREATE TABLE KORVA_VEN.ROMANEIO_DIVERGENCIA (
  ID_ROMANEIO_DIVERGENCIA  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ROMANEIO      NUMBER NOT NULL,
  TIPO                     VARCHAR2(1),
  DESCRICAO                VARCHAR2(4000)
);
