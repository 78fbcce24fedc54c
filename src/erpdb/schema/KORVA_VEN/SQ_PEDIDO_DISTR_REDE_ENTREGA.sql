-- Keys of the delivery dates of orders split into child orders.
CREATE SEQUENCE KORVA_VEN.SQ_PEDIDO_DISTR_REDE_ENTREGA START WITH 1 INCREMENT BY 1;
