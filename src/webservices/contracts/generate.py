#!/usr/bin/python3
"""Turns the contract tables (*.tsv) into the type descriptors of the SOAP layer.

usage: generate.py OUTPUT.cpp TABLE.tsv...

A table is one line per item, fields separated by tabs, '#' starts a comment:

  contract ID | library ID         the file's contract, or a set of types other files include
  port NAME, identity GUID, namespace URI, encoding NAME, endpoint URL
  style document|literal|rpc       wrapped document, literal (bare) document, rpc/encoded
  action PATTERN                   %ns% and %operationName% are filled in; absent: empty action
  header ELEMENT TYPE              a header the port accepts
  include LIBRARY                  types of another table may be used
  use TYPE                         registers an included type, in this place of the order
  type NAME [xml=X] [ns=URI]       a record; its members follow as
    m NAME KIND [opt] [attr] [rep] [wire=X]
  array NAME ITEMKIND [element=X] [ns=URI] [xml=X]
  enum NAME VALUE...
  op NAME [RESULT] [part=X] [wire=X] [in=TYPE] [out=TYPE] [request=X]
                                   part: the answer's part as the program holds it; wire: its
                                   element when that differs from the part without its "_"
    p NAME KIND [wire=X] [inout]   a parameter (a member of the request)
    r NAME KIND [wire=X]           a member of the answer, for literal operations

KIND is a scalar (string int long double float bool dateTime date decimal base64 char raw) or
the name of a record, array or enumeration.
"""
import os
import re
import sys

SCALARS = {
    'string': 'String', 'int': 'Int', 'long': 'Long', 'double': 'Double', 'float': 'Float',
    'bool': 'Bool', 'dateTime': 'DateTime', 'date': 'Date', 'decimal': 'Decimal',
    'base64': 'Bytes', 'char': 'Char', 'raw': 'Raw',
}
XSD_NAMES = {'string': 'string', 'int': 'int', 'long': 'long', 'double': 'double', 'float': 'float',
             'bool': 'boolean', 'dateTime': 'dateTime', 'date': 'date', 'decimal': 'decimal',
             'base64': 'base64Binary', 'char': 'char', 'raw': 'any'}
NAMESPACES = {'xsd': 'http://www.w3.org/2001/XMLSchema',
              'soapenc': 'http://schemas.xmlsoap.org/soap/encoding/'}
STYLES = {'document': 'DocumentWrapped', 'literal': 'DocumentLiteral', 'rpc': 'RpcEncoded'}


class TableError(Exception):
    pass


def split(line):
    fields = line.rstrip('\n').split('\t')
    pos = [f for f in fields if '=' not in f or f.startswith('%')]
    attrs = dict(f.split('=', 1) for f in fields if '=' in f and not f.startswith('%'))
    return pos, attrs


class Table:
    def __init__(self, path):
        self.path = path
        self.id = None
        self.library = False
        self.settings = {'encoding': 'utf-8', 'action': None, 'endpoint': '', 'identity': '', 'port': ''}
        self.headers = []
        self.includes = []
        self.types = {}      # name -> dict
        self.order = []      # registration order, names
        self.ops = []
        self.parse()

    def fail(self, n, why):
        raise TableError('%s:%d: %s' % (self.path, n, why))

    def parse(self):
        cur = None
        for n, raw in enumerate(open(self.path, encoding='utf-8'), 1):
            if not raw.strip() or raw.startswith('#'):
                continue
            pos, attrs = split(raw)
            key = pos[0]
            if key in ('contract', 'library'):
                self.id, self.library = pos[1], key == 'library'
            elif key in ('port', 'identity', 'namespace', 'encoding', 'endpoint'):
                self.settings[key] = pos[1] if len(pos) > 1 else ''
            elif key == 'action':
                self.settings['action'] = pos[1] if len(pos) > 1 else ''
            elif key == 'style':
                if pos[1] not in STYLES:
                    self.fail(n, 'unknown style ' + pos[1])
                self.settings['style'] = STYLES[pos[1]]
            elif key == 'header':
                self.headers.append((pos[1], pos[2]))
            elif key == 'include':
                self.includes.append(pos[1])
            elif key == 'use':
                self.order.append(pos[1])
            elif key in ('type', 'array', 'enum'):
                name = pos[1]
                if name in self.types:
                    self.fail(n, 'type %s twice' % name)
                t = {'name': name, 'kind': {'type': 'Record', 'array': 'Array', 'enum': 'Enum'}[key],
                     'xml': attrs.get('xml', name), 'ns': NAMESPACES.get(attrs.get('ns'), attrs.get('ns')),
                     'members': [], 'line': n}
                if key == 'array':
                    t['item'] = pos[2]
                    t['element'] = attrs.get('element')
                if key == 'enum':
                    t['values'] = pos[2:]
                self.types[name] = t
                self.order.append(name)
                cur = t
            elif key == 'm':
                if cur is None or cur['kind'] != 'Record':
                    self.fail(n, 'member outside a record')
                cur['members'].append(self.member(pos, attrs, n))
            elif key == 'op':
                op = {'name': pos[1], 'result': pos[2] if len(pos) > 2 else None, 'part': attrs.get('part'),
                      'wire': attrs.get('wire'),
                      'in': attrs.get('in'), 'out': attrs.get('out'), 'request': attrs.get('request'),
                      'params': [], 'answer': [], 'line': n}
                self.ops.append(op)
                cur = op
            elif key in ('p', 'r'):
                if cur is None or 'params' not in cur:
                    self.fail(n, 'parameter outside an operation')
                cur['params' if key == 'p' else 'answer'].append(self.member(pos, attrs, n))
            else:
                self.fail(n, 'unknown line ' + key)
        if self.id is None:
            self.fail(0, 'no contract or library line')

    def member(self, pos, attrs, n):
        if len(pos) < 3:
            self.fail(n, 'member without a kind')
        flags = [f for f in pos[3:]]
        for f in flags:
            if f not in ('opt', 'attr', 'rep', 'inout'):
                self.fail(n, 'unknown flag ' + f)
        return {'name': pos[1], 'kind': pos[2], 'wire': attrs.get('wire', pos[1]), 'flags': flags, 'line': n}


def ident(*parts):
    return '_'.join(re.sub(r'\W', '_', p) for p in parts)


def cstr(s):
    return '"' + s.replace('\\', '\\\\').replace('"', '\\"') + '"'


def main():
    out, paths = sys.argv[1], sys.argv[2:]
    tables = {}
    for p in paths:
        t = Table(p)
        tables[t.id] = t
    lines = ['// Generated from the contract tables by generate.py; edit the tables, not this file.',
             '#include <platform/soap/contract.h>', '#include <QList>', '',
             'namespace webservices::contracts {', '', 'using namespace platform::soap;', '']
    decls, defs = [], []

    def resolve(table, kind, n, type_first=False):
        """(Kind, type identifier or nullptr) of a member kind; a few wrapper types carry a scalar's name."""
        if kind in SCALARS and not type_first:
            return SCALARS[kind], 'nullptr'
        for t in [table] + [tables[i] for i in table.includes]:
            if kind in t.types:
                return t.types[kind]['kind'], '&' + ident('t', t.id, kind)
        raise TableError('%s:%d: unknown type %s' % (table.path, n, kind))

    def members_array(table, name, members, default_flags=()):
        if not members:
            return 'nullptr', 0
        rows = []
        for m in members:
            kind, ref = resolve(table, m['kind'], m['line'])
            flags = '|'.join({'opt': 'Optional', 'attr': 'Attribute', 'rep': 'Repeated', 'inout': 'InOut'}[f]
                             for f in m['flags']) or '0'
            rows.append('    {%s, %s, Kind::%s, %s, quint8(%s)},' % (cstr(m['name']), cstr(m['wire']), kind, ref, flags))
        defs.append('const MemberDesc %s[] = {\n%s\n};' % (name, '\n'.join(rows)))
        return name, len(members)

    def type_def(table, t, ns):
        tid = ident('t', table.id, t['name'])
        decls.append('extern const TypeDesc %s;' % tid)
        mem, count = members_array(table, ident('m', table.id, t['name']), t['members'])
        item_kind, item_ref, item_el = 'String', 'nullptr', 'nullptr'
        enum_ref, enum_count = 'nullptr', 0
        if t['kind'] == 'Array':
            item_kind, item_ref = resolve(table, t['item'], t['line'])
            default_el = XSD_NAMES.get(t['item'], t['item'])
            item_el = cstr(t['element'] or default_el)
        if t['kind'] == 'Enum':
            enum_ref = ident('e', table.id, t['name'])
            defs.append('const char *const %s[] = {%s};' % (enum_ref, ', '.join(cstr(v) for v in t['values'])))
            enum_count = len(t['values'])
        defs.append('const TypeDesc %s = {%s, %s, %s, Kind::%s, %s, %d, Kind::%s, %s, %s, %s, %d};' % (
            tid, cstr(t['name']), cstr(t['xml']), cstr(t['ns'] or ns), t['kind'], mem, count, item_kind, item_ref,
            item_el, enum_ref, enum_count))
        return tid

    contract_ids = []
    for table in tables.values():
        ns = table.settings.get('namespace')
        if not ns:
            raise TableError('%s: no namespace' % table.path)
        for t in table.types.values():
            type_def(table, t, ns)
        if table.library:
            continue
        style = table.settings.get('style')
        if not style:
            raise TableError('%s: no style' % table.path)
        order = []
        for name in table.order:
            kind, ref = resolve(table, name, 0, type_first=True)
            order.append(ref.lstrip('&'))
        type_list = ident('types', table.id)
        defs.append('const TypeDesc *const %s[] = {%s};' % (type_list, ', '.join('&' + o for o in order) or 'nullptr'))
        op_rows = []
        for op in table.ops:
            if op['in'] or op['out']:
                req = resolve(table, op['in'], op['line'])[1]
                resp = resolve(table, op['out'], op['line'])[1]
            else:
                answer = list(op['answer'])
                if op['result'] and op['result'] != 'none':
                    part = op['part'] or (op['name'] + 'Result')
                    answer.append({'name': part, 'kind': op['result'],
                                   'wire': op['wire'] or part.rstrip('_'), 'flags': [], 'line': op['line']})
                rq = {'name': op['name'], 'kind': 'Record', 'xml': op['request'] or op['name'], 'ns': None,
                      'members': op['params'], 'line': op['line']}
                rs = {'name': op['name'] + 'Response', 'kind': 'Record', 'xml': op['name'] + 'Response',
                      'ns': None, 'members': answer, 'line': op['line']}
                req = '&' + type_def(table, dict(rq, name='op_' + op['name']), ns)
                resp = '&' + type_def(table, dict(rs, name='op_' + op['name'] + 'Response'), ns)
            op_rows.append('    {%s, %s, %s},' % (cstr(op['name']), req, resp))
        ops_name = ident('ops', table.id)
        if op_rows:
            defs.append('const OperationDesc %s[] = {\n%s\n};' % (ops_name, '\n'.join(op_rows)))
        hdr_name = ident('headers', table.id)
        if table.headers:
            defs.append('const HeaderDesc %s[] = {%s};' % (hdr_name, ', '.join(
                '{%s, %s}' % (cstr(e), resolve(table, ty, 0)[1]) for e, ty in table.headers)))
        s = table.settings
        cid = ident('c', table.id)
        defs.append('extern const ContractDesc %s;' % cid)
        defs.append('const ContractDesc %s = {%s, %s, %s, %s, %s, Style::%s, %s, %s, %s, %d, %s, %d, %s, %d};' % (
            cid, cstr(table.id), cstr(s['port']), cstr(s['identity']), cstr(ns), cstr(s['encoding']), style,
            cstr(s['action'] or ''), cstr(s['endpoint']), hdr_name if table.headers else 'nullptr',
            len(table.headers), type_list, len(order), ops_name if op_rows else 'nullptr', len(op_rows)))
        contract_ids.append((table.id, cid))

    lines += decls + [''] + defs + ['']
    lines.append('const ContractDesc *contract(const QString &id)\n{')
    for tid, cid in contract_ids:
        lines.append('    if (id == QLatin1String(%s))\n        return &%s;' % (cstr(tid), cid))
    lines.append('    return nullptr;\n}\n')
    lines.append('QList<const ContractDesc *> all()\n{\n    return {%s};\n}\n' % ', '.join('&' + c for _, c in contract_ids))
    lines.append('} // namespace webservices::contracts')
    text = '\n'.join(lines) + '\n'
    if not os.path.exists(out) or open(out, encoding='utf-8').read() != text:
        with open(out, 'w', encoding='utf-8') as f:
            f.write(text)


if __name__ == '__main__':
    try:
        main()
    except TableError as e:
        sys.stderr.write('%s\n' % e)
        sys.exit(1)
