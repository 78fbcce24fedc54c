-- Transfer orders between plants; the order they generated and the load they closed.
CREATE TABLE KORVA_PCP.ORDEM_TRANSFERENCIA (
  ID_ORDEM_TRANSFERENCIA   NUMBER NOT NULL PRIMARY KEY,
  TRANSF_SEQUENCIAL_PEDIDO NUMBER,
  TRANSF_ROMANEIO          NUMBER
);
