-- A box in the cold store: its product, net weight, units, production day,
-- company and warehouse, and whether it left (EXPEDIDO) or was voided.
ALTER TABLE KORVA_PCP.LOTE_ENTRADA ADD (
  SEQUENCIAL_PRODUTO   NUMBER,
  PESO_LIQUIDO         NUMBER(15,3),
  QUANTIDADE           NUMBER(15,3),
  DATA_PRODUCAO        DATE,
  CODIGO_EMPRESA       NUMBER,
  CODIGO_ALMOXARIFADO  NUMBER,
  EXPEDIDO             NUMBER(1) DEFAULT 0,
  CANCELADO            NUMBER(1) DEFAULT 0
);
