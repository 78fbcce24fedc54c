-- Keys of the orders' exchanges with outside systems.
CREATE SEQUENCE KORVA_VEN.SQ_PEDIDO_INTEGRACAO START WITH 1 INCREMENT BY 1;
