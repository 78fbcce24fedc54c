-- Members of a sales team; VISUALIZA_PEDIDO_EQUIPE 1 lets the member see
-- the whole team's orders, not only his own.
CREATE TABLE KORVA_VEN.EQUIPE_VENDA_USUARIO (
  ID_EQUIPE_VENDA          NUMBER NOT NULL,
  USERNAME                 VARCHAR2(30) NOT NULL,
  VISUALIZA_PEDIDO_EQUIPE  NUMBER(1)
);
