-- Blocks and releases of customers; the latest row tells the customer's state
-- (TIPO "B" blocked).
CREATE TABLE KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (
  ID_HISTORICO_BLOQUEIO  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_CLIENTE         NUMBER,
  DATA                   DATE,
  MOTIVO                 VARCHAR2(200),
  TIPO                   VARCHAR2(1),
  USUARIO                VARCHAR2(30),
  TIPO_MOTIVO            NUMBER
);
