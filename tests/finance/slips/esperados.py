#!/usr/bin/env python3
"""Expected values of the bank-rule tables, worked out apart from the C++
code: fields, check digits, free fields, printed texts, bar codes and
digitable lines for the rows of BankRules_test.cpp and BarCode_test.cpp.
Run it and compare with the literals in the tests."""
import datetime


def f(v, n, left=False, fill='0'):
    v = v.strip().upper()
    if n <= 0:
        return ''
    if left:
        return (v[:n] + fill * n)[:n]
    return (fill * n + v)[-n:]


def m10(s):
    total, w = 0, 2
    for ch in reversed(s):
        p = int(ch) * w
        total += p // 10 + p % 10
        w = 3 - w
    r = total % 10
    return '0' if r == 0 else str(10 - r)


def r11(s, base):
    total, w = 0, 2
    for ch in reversed(s):
        total += int(ch) * w
        w = 2 if w >= base else w + 1
    return total % 11


def m11(s, base=9):
    r = r11(s, base)
    return '0' if r in (0, 1) else str(11 - r)


def a11(s, base=9):
    r = r11(s, base)
    return '1' if r == 0 else '0' if r == 1 else str(11 - r)


def rule_p(s):
    r = r11(s, 7)
    return '0' if r == 0 else 'P' if r == 1 else str(11 - r)


def pesos1973(s):
    w = '019731973197319731973'
    return sum(int(a) * int(b) for a, b in zip(s, w)) % 10


def m11_3197(ag, conv, nn):
    s = f(ag, 4) + f(conv, 10) + f(nn, 7)
    w = [3, 1, 9, 7]
    r = sum(int(c) * w[i % 4] for i, c in enumerate(s)) % 11
    return '0' if r <= 1 else str(11 - r)


def asbace(s):
    d1 = int(m10(s))
    while True:
        r = r11(s + str(d1), 7)
        if r != 1:
            return str(d1) + ('0' if r == 0 else str(11 - r))
        d1 = (d1 + 1) % 10


def fator(d):
    if d >= datetime.date(2025, 2, 22):
        return (d - datetime.date(2025, 2, 22)).days + 1000
    return (d - datetime.date(1997, 10, 7)).days


def codigo_barras(banco, venc, cents, livre):
    s = banco + '9' + f(str(fator(venc)), 4) + '%010d' % cents + livre
    dv = m11(s)
    if dv == '0':
        dv = '1'
    return s[:4] + dv + s[4:]


def linha(c):
    g1 = c[0:4] + c[19:24]
    g1 += m10(g1)
    g2 = c[24:34]
    g2 += m10(g2)
    g3 = c[34:44]
    g3 += m10(g3)
    return '%s.%s %s.%s %s.%s %s %s' % (g1[:5], g1[5:], g2[:5], g2[5:], g3[:5], g3[5:], c[4], c[5:19])


if __name__ == '__main__':
    # Free fields and digits of the rows the tests use (see the comments
    # there for the inputs).
    print('707', m10('0001' + '121' + '0000000001'), '0001121' + '1234567' + '0000000001' + m10('00011210000000001'))
    dv = m10('0057' + '12345' + '109' + '12345678')
    print('341', dv, '109' + '12345678' + dv + '0057' + '12345' + m10('005712345') + '000')
    print('237', rule_p('09' + '00000000001'), '1234' + '09' + '00000000001' + '7654321' + '0')
    for nn in ('2', '1', '7'):
        print('237 carteira 9 nn', nn, rule_p('09' + f(nn, 11)))
    print('399 unreg', m11('1234567890123456', 9), '1234567' + '1234567890123' + '0645' + '2')
    print('399 reg', m11('1234567890', 7), '1234567890' + m11('1234567890', 7) + '1234' + '12345' + '67' + '001')
    print('756', m11_3197('4321', '000123456' + '7', '1'))
    print('021', m11('00012345', 9) + m11('00012345' + m11('00012345', 9), 10),
          '00012345' + '00012345678' + '4' + '021' + asbace('00012345' + '00012345678' + '4021'))
    n = '14000000000000123'
    s = '1234567' + n[2:5] + n[0] + n[5:8] + n[1] + n[8:17]
    print('104', m11(n), s + m11(s))
    # The Itaú slip of the bar-code tests.
    c = codigo_barras('341', datetime.date(2025, 3, 1), 15000, '1091234567800057123457000')
    print('341 code', c, linha(c))
    print('fator 2024-12-31', fator(datetime.date(2024, 12, 31)))
    # The published Bradesco line, its code rebuilt from its slip.
    venc = datetime.date(1997, 10, 7) + datetime.timedelta(days=7552)
    c = codigo_barras('237', venc, 370000, '3381' + '26' + '00078271395' + '0000633' + '0')
    print('237 sample', venc, c, linha(c))


# ---- one row per bank: digit, free field and the five printed texts -----------
# Inputs: BASE with the row's changes; the prepared texts are AG, NN, CART,
# ESP and USO, so a text the bank keeps shows as it came.
BASE = dict(ag='1234', dag='5', posto='02', conta='67890', dconta='1', codced='123456', dcodced='7',
            conv='1234567', empresa='87654321', tipoconta='01', tipocontrato='12', numcontrato='3456789',
            digcontrato='0', uso='', cart='109', nn='12345678', venc=datetime.date(2025, 3, 1), parcela='001',
            juliana='0605', especie='DM', cobreg=1, tipoimp=0, imprdig=0, nnregra=0, bc='', agcorr='', c7=False)
PREP = ('AG', 'NN', 'CART', 'ESP', 'USO')


def w(t):
    return max(7, len(t['codced']))


def uso7(t, cur):
    return f(t['uso'], 7) if t['uso'].strip() else cur


def inicio(v, n):
    return f(v[:n], n)


def grupo_a(t):
    dv = m10(f(t['ag'], 4) + f(t['cart'], 3) + f(t['nn'], 10))
    return dv, f(t['ag'], 4) + f(t['cart'], 3) + f(t['conv'], 7) + f(t['nn'], 10) + dv


def grupo_p(t):
    dv = rule_p(f(t['cart'], 2) + f(t['nn'], 11))
    return dv, f(t['ag'], 4) + f(t['cart'], 2) + f(t['nn'], 11) + f(t['conta'], 7) + '0'


def banco(code, t):
    """(dv, free field, [AG, NN, CART, ESP, USO])"""
    ag, nn, cart, esp, uso = PREP
    g4 = f(t['ag'], 4)
    if code in ('707', '246', '212', '643', '224', '604', '594'):
        dv, livre = grupo_a(t)
    elif code in ('329', '457', '274', '133'):
        dv, livre = grupo_p(t)
    if code == '707':
        ag = g4 + '-' + t['dag'] + '/' + f(t['codced'], 7) + '-' + t['dcodced']
        nn = g4 + t['dag'] + '/' + f(t['cart'], 3) + '/' + f(t['nn'], 10) + '-' + dv
        cart, esp, uso = f(t['cart'], 3), 'DM', t['uso']
    elif code in ('246', '212'):
        ag = f(t['ag'], 5) + '/' + f(t['codced'], 8) + t['dcodced']
        nn = g4 + f(t['dag'], 1) + '/' + f(t['cart'], 3) + '/' + f(t['nn'], 10) + '-' + dv
        cart, esp, uso = f(t['cart'], 3), 'DM', t['uso'].strip()
    elif code == '643':
        ag = g4 + '/' + f(t['codced'], 7)
        nn = g4 + '/' + f(t['cart'], 3) + '/' + f(t['nn'], 10) + dv
        cart, esp, uso = f(t['cart'], 3), 'DM', t['uso']
    elif code == '224':
        ag = g4 + '/' + f(t['codced'], 9) + t['dcodced']
        nn = g4 + '/' + f(t['cart'], 3) + '/' + f(t['nn'], 10) + '-' + dv
        cart, esp, uso = f(t['cart'], 3), 'DM', t['uso']
    elif code == '604':
        ag = g4 + f(t['dag'], 1) + '/' + f(t['codced'], 8) + f(t['dcodced'], 1)
        nn = g4 + f(t['dag'], 1) + '/' + f(t['cart'], 3) + '/' + f(t['nn'], 10) + '-' + dv
        cart, esp, uso = f(t['cart'], 3), 'DM', t['uso'].strip()
    elif code in ('594', '329'):
        ag = g4 + '/' + f(t['codced'], w(t)) + '-' + t['dcodced']
        nn = inicio(t['nn'], 11) + '-' + dv
        cart, esp, uso = f(t['cart'], 3), 'DM', uso7(t, uso)
    elif code in ('457', '274', '133', '094', '336'):
        ag = g4 + '-' + t['dag'] + '/' + f(t['codced'], w(t)) + '-' + t['dcodced']
        if code == '094':
            dv = rule_p(f(t['cart'], 2) + f(t['nn'], 10))
            livre = f(t['codced'], 12) + f(t['nn'], 10) + f(t['cart'], 2) + '3'
            nn, cart, esp, uso = inicio(t['nn'], 10) + '-' + dv, f(t['cart'], 2), 'DM', uso7(t, uso)
        elif code == '336':
            dv = rule_p(f(t['cart'], 3) + f(t['nn'], 10))
            livre = f(t['codced'], 12) + f(t['nn'], 10) + f(t['cart'], 2) + ('3' if t['tipoimp'] == 0 else '4')
            nn, cart, esp, uso = f(t['cart'], 3) + f(t['nn'], 10) + dv, f(t['cart'], 3), 'DM', t['uso']
        else:
            nn = f(t['cart'], 2) + '/' + f(t['nn'], 11) + '-' + dv
            cart, esp, uso = f(t['cart'], 2), 'DM', t['uso']
    elif code == '001':
        c7 = len(t['conv']) == 7
        dv = m11(f(t['nn'], 17 if c7 else 11))
        livre = ('000000' + f(t['nn'], 17) + f(t['cart'], 2)) if c7 else (
            f(t['nn'], 11) + g4 + f(t['codced'], 8) + f(t['cart'], 2))
        ag = g4 + '-' + t['dag'] + '/' + f(t['codced'], 8) + '-' + t['dcodced']
        nn = f(t['nn'], 17 if c7 else 11) + ('-' + dv if t['imprdig'] == 1 else '')
        cart, esp, uso = f(t['cart'], 2), 'DM', t['uso'].strip()
    elif code == '004':
        dv = m11(f(t['nn'], 7))
        livre = g4 + f(t['conta'], 7) + f(t['dconta'], 1) + f(t['nn'], 7) + dv + f(t['cart'], 2) + '000'
        ag = g4 + '-' + t['dag'] + '/' + f(t['codced'], 7) + '-' + t['dcodced']
        nn, cart, esp, uso = f(t['nn'], 7) + '-' + dv, f(t['cart'], 2), 'DM', t['uso'].strip()
    elif code in ('275', '356'):
        dv = m10(f(t['nn'], 15) + g4 + f(t['conta'], 7))
        if code == '275':
            livre = g4 + f(t['conta'], 7) + f(t['dconta'], 1) + f(t['nn'], 13)
            ag = g4 + '/' + f(t['conta'], 7) + '-' + t['dconta']
            nn, cart, esp, uso = f(t['nn'], 15) + '-' + dv, f(t['cart'], 1), '', t['uso'].strip()
        else:
            livre = g4 + f(t['conta'], 7) + m10(f(t['nn'], 13) + g4 + f(t['conta'], 7)) + f(t['nn'], 13)
            ag = g4 + '/' + f(t['conta'], 7) + '-' + m10(f(t['nn'], 7) + g4 + f(t['conta'], 7))
            nn, cart, esp, uso = f(t['nn'], 7), f(t['cart'], 2), 'DM', t['uso'].strip()
    elif code == '033':
        longo = len(t['nn']) > 7
        dv = m11(f(t['nn'], 12 if longo else 7))
        livre = '9' + f(t['codced'], 7) + (f(t['nn'], 12) if longo else '00000' + f(t['nn'], 7)) + dv + '0' + f(t['cart'], 3)
        ag = g4 + '/' + f(t['codced'], 9 if len(t['codced']) > 7 else 7)
        nn, cart, esp, uso = f(t['nn'], 12 if longo else 7) + '-' + dv, f(t['cart'], 3), 'DM', t['uso'].strip()
    elif code == '341':
        dv = m10(g4 + f(t['conta'], 5) + f(t['cart'], 3) + f(t['nn'], 8))
        livre = f(t['cart'], 3) + f(t['nn'], 8) + dv + g4 + f(t['conta'], 5) + m10(g4 + f(t['conta'], 5)) + '000'
        ag = g4 + '/' + f(t['codced'], 5) + '-' + t['dcodced']
        nn, cart, esp, uso = f(t['cart'], 3) + '/' + f(t['nn'], 8) + '-' + dv, f(t['cart'], 3), 'DM', t['uso'].strip()
    elif code == '453':
        s = g4 + f(t['tipocontrato'], 2) + f(t['numcontrato'], 7) + f(t['digcontrato'], 1) + f(t['nn'], 7)
        r = pesos1973(s)
        dv = str(0 if r == 0 else 10 - r)
        livre = ('0' + f(t['ag'], 3) + f(t['tipocontrato'], 2) + f(t['numcontrato'], 7) + f(t['digcontrato'], 1) +
                 f(t['nn'], 7) + dv + '000')
        ag = g4 + ' ' + f(t['tipoconta'], 2) + '.' + f(t['conta'], 7) + '-' + t['dconta']
        nn, cart, esp, uso = f(t['nn'], 7) + '-' + dv, 'CV', 'DM', f(t['uso'], 10)
    elif code == '422':
        dv = a11(f(t['nn'], 8))
        livre = '7' + f(t['ag'], 5) + f(t['conta'], 8) + f(t['dcodced'], 1) + f(t['nn'], 8) + dv + '2'
        ag = f(t['ag'], 5) + '/' + f(t['codced'], 8) + '-' + f(t['dcodced'], 1)
        nn, cart, esp, uso = f(t['nn'], 8) + '-' + dv, f(t['cart'], 2), 'DM', t['uso'].strip()
    elif code == '479':
        dv = m11(f(t['nn'], 8))
        livre = f(t['codced'], 9) + f(t['nn'], 14) + dv + '8'
        ag = t['ag'] + '/' + t['codced']
        nn, cart, esp, uso = f(t['nn'], 14, fill=' ') + '-' + dv, f(t['cart'], 3, True, ' '), 'DM', t['uso'].strip()
    elif code == '409':
        n10 = f(t['nn'], 10)
        dv = m11(n10)
        livre = '04' + t['venc'].strftime('%y%m%d') + g4 + f(t['dag'], 1) + n10 + dv + m11('1' + n10 + dv)
        ag = f(t['ag'], 4, fill=' ') + '-' + f(t['dag'], 1) + '/' + f(t['codced'], 6) + '-' + f(t['dcodced'], 1)
        nn = '1/' + n10 + dv + '/' + m11('1' + n10 + dv)
        cart, esp, uso = f(t['cart'], 3, True, ' '), 'DM', t['uso'].strip()
    elif code == '347':
        dv = m11(f(t['cart'], 2) + f(t['nn'], 6))
        k = m10(f(t['nn'], 13) + g4 + f(t['codced'], 7))
        livre = g4 + f(t['codced'], 7) + k + f(t['nn'], 13)
        ag = g4 + '.' + f(t['codced'], 7) + '.' + k
        esp = {'DM': '01', 'DMI': '01', 'DS': '08', 'DSI': '08', 'NS': '03', 'RC': '05'}.get(t['especie'], '')
        nn, cart, uso = f(t['nn'], 13), f(t['cart'], 2, True, ' '), t['uso'].strip()
    elif code == '653':
        dv = m10(f(t['nn'], 8))
        livre = '30000' + f(t['nn'], 8) + f(t['empresa'], 8) + '0000'
        ag = g4 + '/' + f(t['codced'], 9) + '-' + t['dcodced']
        nn, cart, esp, uso = f(t['nn'], 8), f(t['cart'], 3), 'DM', t['uso'].strip()
    elif code == '745':
        dv = m11(f(t['nn'], 11))
        livre = '3' + f(t['cart'], 3) + f(t['conv'].strip(), 9) + f(t['nn'], 11) + m11(f(t['nn'], 11))
        ag = g4 + '/' + f(t['conv'].strip(), 9)
        nn = f(t['nn'], 10) + '-' + dv
        esp = {'DM': 'DM', 'DMI': 'DMI'}.get(t['especie'], esp)
        uso = t['uso'].strip()
    elif code == '237':
        yy = t.get('yy', '26')
        bc = t['bc']
        n8 = f(t['nn'], 8)
        safra = yy + n8 + a11(n8)
        if bc == '320':
            dv = rule_p(f(t['cart'], 2) + f(t['agcorr'], 2) + f(t['nn'], 9))
        elif bc == '422':
            dv = rule_p(f(t['cart'], 2) + safra)
        else:
            dv = rule_p(f(t['cart'], 2) + f(t['nn'], 11))
        if bc in ('229', '707'):
            livre = g4 + f(t['cart'], 2) + f(t['nn'], 11) + f(t['codced'], 7) + '0'
        elif bc == '422':
            livre = g4 + f(t['cart'], 2) + safra + f(t['conta'], 7) + '0'
        else:
            livre = g4 + f(t['cart'], 2) + f(t['nn'], 11) + f(t['conta'], 7) + '0'
        ag = g4 + '-' + t['dag'] + '/' + f(t['codced'], w(t)) + '-' + t['dcodced']
        esp = 'DM'
        if bc == '' and t['nnregra'] == 1:
            nn = f(t['cart'], 3) + '/' + f(t['nn'][:4], 4) + '/' + f(t['nn'], 7) + '-' + dv
            cart, uso = f(t['cart'], 3), uso7(t, uso)
        elif bc == '422':
            nn = f(t['cart'], 2) + '/' + yy + n8 + a11(t['nn']) + '-' + dv
            cart, uso = f(t['cart'], 2), t['uso'].strip() or 'CIP130'
        else:
            nn, cart, uso = f(t['cart'], 2) + '/' + f(t['nn'], 11) + '-' + dv, f(t['cart'], 2), t['uso']
    elif code == '399':
        if t['cobreg'] != 0:
            dv = m11(f(t['nn'], 10), 7)
            conta = f(t['conta'], 5) + f(t['dconta'], 2)
            if t['bc'] == '637':
                conta = f(t['conta'], 6) + t['dconta'] if len(t['dconta']) == 1 else f(t['conta'], 5) + t['dconta']
            livre = f(t['nn'], 10) + m11(f(t['nn'], 10), 7) + g4 + conta + '001'
        else:
            dv = m11(t['nn'])
            livre = f(t['codced'], 7) + f(t['nn'][:-3] if len(t['nn']) > 3 else '', 13) + f(t['juliana'], 4) + '2'
        esp = ''
        if t['cobreg'] == 1:
            ag = g4 + '/' + f(t['conta'], 5) + '-' + f(t['dconta'], 2)
            if t['bc'] == '637' and len(t['dconta']) == 1:
                ag = g4 + '/' + f(t['conta'], 6) + '-' + t['dconta']
            nn, uso = f(t['nn'], 10) + '-' + dv, t['uso'].strip()
    elif code == '748':
        c = f(t['codced'], 5)
        if c == '00000':
            c = f(t['conta'], 5)
        dv = m11(g4 + f(t['posto'], 2) + c + f(t['nn'], 8))
        s = ('1' if t['cobreg'] == 1 else '3') + f(t['cart'], 1) + f(t['nn'] + dv, 9) + g4 + f(t['posto'], 2) + c + '10'
        livre = s + m11(s)
        ag = g4 + '.' + t['posto'] + '.' + f(t['codced'], 5)
        nn = f(t['nn'][:2], 2) + '/' + f(t['nn'][2:8], 6) + '-' + dv
        cart, esp, uso = f(t['cart'], 3), 'DM', uso7(t, uso)
    elif code == '756':
        dv = m11_3197(g4, f(t['codced'], 9) + f(t['dcodced'], 1), f(t['nn'], 7))
        semzeros = t['codced'].lstrip('0')
        livre = (f(t['cart'], 1) + g4 + f(t['cart'], 2) + f(semzeros, 6) + f(t['dcodced'], 1) + f(t['nn'], 7) + dv +
                 f(t['parcela'], 3, True, '0'))
        ag = g4 + '/' + f(semzeros, 6) + t['dcodced']
        nn = f(t['nn'], 7) + ('-' + dv if t['imprdig'] == 1 else '')
        cart, esp, uso = f(t['cart'], 1), 'DM', t['uso'].strip()
    elif code == '021':
        d1 = m11(f(t['nn'], 8))
        dv = d1 + m11(f(t['nn'], 8) + d1, 10)
        s = f(t['nn'], 8) + f(t['conta'][:11] + t['dconta'], 11) + '4' + '021'
        livre = s + asbace(s)
        ag = g4 + '/' + f(t['codced'], 11) + '-' + t['dcodced']
        nn, cart, esp, uso = f(t['nn'], 8) + '-' + dv, f(t['cart'], 2), 'DM', t['uso'].strip()
    elif code == '104':
        n = f(t['nn'], 17)
        dv = m11(n)
        b = f(t['codced'], 7) if t['c7'] else f(t['codced'], 6) + f(t['dcodced'], 1)
        s = b + n[2:5] + n[0] + n[5:8] + n[1] + n[8:17]
        livre = s + m11(s)
        ag = g4 + '/' + f(t['codced'], 7 if t['c7'] else 6) + '-' + t['dcodced']
        nn, cart, uso = n + '-' + dv, f(t['cart'], 2, True, ' '), t['uso'].strip()
        esp = {'AP': 'AP', 'CH': 'CH', 'DM': 'DM', 'DMI': 'DMI', 'DR': 'DR', 'DS': 'DS', 'DSI': 'DSI', 'FAT': 'FAT',
               'LC': 'LC', 'PC': 'PC', 'TM': 'TM', 'ME': 'ME', 'NCC': 'NCC', 'NCE': 'NCE', 'NCI': 'NCI', 'NCR': 'NCR',
               'ND': 'ND', 'NP': 'NP', 'NPR': 'NPR', 'NS': 'NS', 'RC': 'RC', 'TS': 'TS'}.get(t['especie'], '')
    return dv, livre, [ag, nn, cart, esp, uso]


# The rows of the table: the bank and what differs from BASE.
ROWS = [
    ('707', dict(ag='1', cart='121', conv='1234567', nn='1')),
    ('237', dict(ag='1234', cart='9', conta='7654321', nn='1')),
    ('001', dict(conv='1234567', nn='12345678901', imprdig=1, cart='18')),
    ('004', dict(nn='1234567', cart='21')),
    ('275', dict(nn='123456789012345', cart='2')),
    ('356', dict(nn='1234567', cart='20')),
    ('033', dict(codced='1234567', nn='123456789012', cart='101')),
    ('341', dict(ag='57', conta='12345', cart='109', nn='12345678', codced='12345')),
    ('453', dict(nn='1234567', tipoconta='03')),
    ('422', dict(ag='12345', conta='12345678', nn='12345678', cart='02')),
    ('399', dict(codced='1234567', nn='1234567890123456', juliana='0645', cobreg=0)),
    ('479', dict(ag='0123', codced='123456789', nn='12345678', cart='1', especie='DM')),
    ('409', dict(nn='1234567890', cart='5')),
    ('347', dict(codced='1234567', nn='1234567890123', cart='1', especie='RC')),
    ('653', dict(nn='12345678', codced='123456789')),
    ('745', dict(conv=' 123456789 ', nn='12345678901', cart='112', especie='DMI')),
    ('748', dict(codced='00000', conta='54321', posto='03', nn='25123456', cart='1')),
    ('756', dict(cart='1', ag='4321', codced='0000123456', dcodced='7', nn='1', parcela='001', imprdig=1)),
    ('104', dict(codced='123456', dcodced='7', nn='14000000000000123', cart='RG', especie='RC')),
    ('246', dict(nn='123456789012', cart='110')),
    ('212', dict(nn='9876543210', cart='109', uso=' CIP ')),
    ('643', dict(nn='1', cart='121', uso='X')),
    ('224', dict(nn='55', cart='112')),
    ('021', dict(nn='00012345', conta='1234567', dconta='8', codced='12345678901', cart='11')),
    ('604', dict(nn='4444', cart='121')),
    ('329', dict(nn='123', cart='01', codced='123456789', uso='12')),
    ('457', dict(nn='2', cart='09')),
    ('094', dict(nn='12345678901', cart='09', codced='123456789012', uso='0001')),
    ('274', dict(nn='7', cart='09')),
    ('594', dict(nn='123456789012', cart='112')),
    ('133', dict(nn='99999999999', cart='12')),
    ('336', dict(nn='1234567890', cart='110', codced='123456789012', tipoimp=2)),
    # The edge cases of the rules that branch on the account and the slip.
    ('237', dict(ag='1234', cart='9', conta='7654321', nn='1', bc='707', codced='7777777')),
    ('237', dict(ag='1234', cart='9', conta='7654321', nn='1', bc='229', codced='7777777')),
    ('237', dict(bc='320', agcorr='45', nn='123456789', cart='09')),
    ('237', dict(bc='422', nn='12345678', cart='09', uso='')),
    ('237', dict(bc='422', nn='123456789', cart='09', uso=' 55 ')),
    ('237', dict(nnregra=1, nn='12345678901', cart='09', uso='1')),
    ('399', dict(cobreg=1, ag='1234', conta='12345', dconta='67', nn='1234567890', uso=' U ')),
    ('399', dict(cobreg=1, bc='637', conta='123456', dconta='7', nn='1234567890')),
    ('399', dict(cobreg=1, bc='637', conta='12345', dconta='67', nn='1234567890')),
    ('399', dict(cobreg=2, nn='1234567890')),
    ('399', dict(cobreg=0, codced='1234567', nn='123', juliana='0645')),
    ('001', dict(conv='123456', nn='12345678901', cart='18')),
    ('001', dict(conv='12345678', nn='12345678901', cart='18', imprdig=1)),
    ('033', dict(nn='1234567', codced='12345678', cart='101')),
    ('336', dict(nn='1234567890', cart='110', codced='123456789012', tipoimp=0)),
    ('336', dict(nn='1234567890', cart='110', codced='123456789012', tipoimp=1)),
    ('104', dict(c7=True, codced='1234567', dcodced='8', nn='123', especie='OUT')),
    ('748', dict(codced='12345', cobreg=0, nn='25000001', cart='3', uso='77')),
    ('756', dict(cart='02', ag='4321', codced='0000123456', dcodced='7', nn='1', parcela='2', imprdig=0)),
    ('707', dict(ag='', cart='', nn='')),
    ('004', dict(nn='')),
    ('422', dict(nn='')),
    ('457', dict(cart='', nn='')),
]

ESPECIES = {'DM': 'edDuplicataMercantil', 'DMI': 'edDuplicataMercantialIndicacao', 'RC': 'edRecibo', 'OUT': 'edOutros'}


def cpp_rows():
    for code, changes in ROWS:
        t = dict(BASE)
        t.update(changes)
        dv, livre, textos = banco(code, t)
        assert len(livre) == 25, (code, livre)
        def valor(k, v):
            if k == 'especie':
                return ESPECIES[v]
            if isinstance(v, bool):
                return 'true' if v else 'false'
            return '"%s"' % v if isinstance(v, str) else str(v)
        ordem = [k for k in BASE if k in changes]
        sets = ', '.join('.%s = %s' % (k, valor(k, changes[k])) for k in ordem)
        print('    {"%s", {%s},\n     "%s", "%s", {%s}},' % (code, sets, dv, livre, ', '.join('"%s"' % x for x in textos)))


if __name__ == '__main__':
    cpp_rows()
