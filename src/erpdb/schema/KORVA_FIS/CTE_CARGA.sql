-- Cargo quantities of a CT-e: unit code, kind of measure, quantity.
CREATE TABLE KORVA_FIS.CTE_CARGA (
  ID_CTE_CARGA  NUMBER NOT NULL PRIMARY KEY,
  ID_CTE        NUMBER NOT NULL,
  UNIDADE       VARCHAR2(2),
  TIPO_MEDIDA   VARCHAR2(20),
  QUANTIDADE    NUMBER(15,4)
);
