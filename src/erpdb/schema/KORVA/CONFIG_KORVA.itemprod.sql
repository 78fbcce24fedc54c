-- How the order item shows the commercial stock (1 production balance of
-- the company, 2 commercial balance up to the shipping date), and whether
-- the commission is kept per order rather than per item.
ALTER TABLE KORVA.CONFIG_KORVA ADD (
  VERSAO_ESTOQUE_COMERCIAL  NUMBER,
  UTILIZA_COMISSAO_PEDIDO   NUMBER(1)
);
