-- CT-e orders: the freight a carrier (the issuing entity) was ordered to
-- bill by CT-e; 'F' closed, 'C' cancelled.
CREATE TABLE KORVA_FIS.CTE_PEDIDO (
  ID_CTE_PEDIDO  NUMBER NOT NULL PRIMARY KEY,
  ID_EMITENTE    NUMBER,
  SITUACAO       VARCHAR2(1),
  VALOR          NUMBER(15,2)
);
