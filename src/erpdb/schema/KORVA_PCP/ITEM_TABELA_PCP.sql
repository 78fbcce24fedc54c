-- Production table items; SIF overrides the lot's inspection service.
CREATE TABLE KORVA_PCP.ITEM_TABELA_PCP (
  ID_ITEM_TABELA_PCP  NUMBER NOT NULL PRIMARY KEY,
  SIF                 NUMBER
);
