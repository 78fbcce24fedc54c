-- Stock inventories: a warehouse's count, finalised at SITUACAO 2, with the
-- base-stock date and the end of counting that bound later stock movements.
CREATE TABLE KORVA_PCP.INVENTARIO (
  ID_INVENTARIO      NUMBER NOT NULL,
  DESCRICAO          VARCHAR2(100),
  ID_ALMOXARIFADO    NUMBER,
  SITUACAO           NUMBER(1),
  DATA_BASE_ESTOQUE  DATE,
  DATA_FIM_CONTAGEM  DATE,
  CONSTRAINT PK_INVENTARIO PRIMARY KEY (ID_INVENTARIO)
);
