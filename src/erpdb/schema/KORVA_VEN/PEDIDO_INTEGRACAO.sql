-- An order's exchanges with outside systems (sales force, platforms).
CREATE TABLE KORVA_VEN.PEDIDO_INTEGRACAO (
  ID_PEDIDO_INTEGRACAO  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_PEDIDO     NUMBER NOT NULL,
  SISTEMA               VARCHAR2(30),
  IDENTIFICADOR         VARCHAR2(100),
  DATA                  DATE
);
